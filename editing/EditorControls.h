#pragma once

#include <QString>
#include <functional>

class QWidget;
class QLabel;
class QRadioButton;

namespace LevelEditor {

class DesignerPrompts;
class TCSpinEdit;

// The controls of the main window that the editing code reads, shows, hides and sets.
struct EditorControls {
    // The main window's Close, which Escape calls: the window closes once the tick that asked
    // for it has run to its end, so that the keys examined after Escape still act.
    std::function<void()> closeWindow;
    QWidget* PanBonus = nullptr;
    QWidget* PanVrag = nullptr;
    TCSpinEdit* SPEED = nullptr;
    QRadioButton* LEFT = nullptr;
    QRadioButton* RIGHT = nullptr;
    TCSpinEdit* CSpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    // Where a change that was refused says why (on the status line); nothing is said where
    // there are none.
    DesignerPrompts* prompts = nullptr;
};

}  // namespace LevelEditor
