#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "editing/EditorControls.h"
#include "platform/TCSpinEdit.h"

namespace LevelEditor {

// A bare window that counts the close requests it receives.
class ClosableWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Real widgets standing in for the editing controls of the main window, nested as there:
// the two panels with their buttons, SPEED and the direction buttons inside the enemy panel,
// the save-count spin edit, the level caption and one more button outside the panels. The
// panels start hidden, the spin edits show 1, neither direction is selected. The change
// handlers of the two spin edits are connected as the window connects them.
class EditorControlsFixture {
public:
    EditorControlsFixture();

    // Shows the window and waits until it is the active one, so that focus can be tested.
    bool ShowAndActivate();

    ClosableWindow window;
    QGroupBox* PanBonus;
    QPushButton* B_Button_1;
    QPushButton* B_Button_2;
    QGroupBox* PanVrag;
    QPushButton* V_Button_1;
    QPushButton* V_Button_2;
    TCSpinEdit* SPEED;
    QGroupBox* GroupBox2;
    QRadioButton* LEFT;
    QRadioButton* RIGHT;
    TCSpinEdit* CSpinEdit1;
    QLabel* Label1;
    QPushButton* Save;  // a control outside both panels that could take the focus

    EditorControls controls;
};

}  // namespace LevelEditor
