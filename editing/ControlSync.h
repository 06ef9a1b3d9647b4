#pragma once

#include <QString>

#include "editing/EditorControls.h"

namespace LevelEditor {

// The caption of Label1 for a level index: "УРОВЕНЬ  " and the level number from 1.
QString LevelCaption(int currentLevel);

// Hides a panel; a control inside it that has the keyboard focus loses it, and no other
// control takes it over.
void HidePanel(QWidget* panel);

// Makes the panels, the spin edits, the direction buttons and the caption show the cell under
// the cursor, the number of levels to save and the current level. Setting a spin edit can run
// its change handler at once, which stores the value it now shows.
void SyncControls(const EditorControls& controls);

}  // namespace LevelEditor
