#pragma once

class QWidget;
class QLabel;
class QRadioButton;

namespace LevelEditor {

class TCSpinEdit;

// The controls of the main window that the editing code reads, shows, hides and sets.
struct EditorControls {
    QWidget* window = nullptr;  // the main window, closed by Escape
    QWidget* PanBonus = nullptr;
    QWidget* PanVrag = nullptr;
    TCSpinEdit* SPEED = nullptr;
    QRadioButton* LEFT = nullptr;
    QRadioButton* RIGHT = nullptr;
    TCSpinEdit* CSpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
};

}  // namespace LevelEditor
