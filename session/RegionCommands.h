#pragma once

#include <QString>
#include <cstdint>

#include "regions/Region.h"
#include "regions/RegionEdits.h"

namespace LevelEditor {

class EditHistory;

// What the designer does to the selection of the current level (editorState.selection): making
// it, ending it, and the changes over it that are one undo step each. A change without a
// selection acts on the cell under the cursor.

// Ends the selection.
void EndSelection();
// Every cell of the level, the border rows and columns too.
void SelectWholeLevel();
// The cursor's cell and every cell of its code that can be reached from it, a side at a time.
void SelectConnectedCode();
// Every cell of the level with the cursor's code.
void SelectCursorCode();
// Every cell of the level with code.
void SelectTileCode(std::uint8_t code);
// The rectangle from the anchor to the cell at (row, column), both included; the anchor is set
// first when begin is true (the first step of a Shift+arrow, a Shift+press).
void SelectFromAnchor(int row, int column, bool begin);

// The rectangle a copy takes: the selection's bounds, or the cursor's cell.
CellRect CopiedRect();
// The cells of CopiedRect with all they hold.
Region CopySelection();

// Every selected cell back to the reset cell.
RegionEdit ResetSelection(EditHistory& history);
// region with its top-left cell at the cursor, or where it was copied from.
RegionEdit PasteAtCursor(EditHistory& history, const Region& region);
RegionEdit PasteAtOrigin(EditHistory& history, const Region& region);

// The level step levels on (back for a negative step), stopping at the first and the last.
void ChangeLevelBy(int step);

// What a change said about itself: why it was refused, how many cells of a paste fell outside
// the level; empty when there is nothing to say.
QString RegionEditNote(const RegionEdit& edit);

}  // namespace LevelEditor
