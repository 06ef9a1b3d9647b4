/*
 * Builds a window of real Qt widgets for tests of the editing commands and hands them to those
 * commands as one EditorControls value. The initialisers create each widget under its parent, and
 * the constructor body then names, places, hides and connects them. From then on a change in
 * either spin edit runs the matching command, with no main window involved. Tests that need
 * keyboard focus call ShowAndActivate first.
 */
#include "EditorControlsFixture.h"

#include <QCloseEvent>
#include <QTest>
#include <utility>

#include "editing/PanelCommands.h"

namespace LevelEditor {

// Counts the request before the base class handles it. QWidget's handler accepts the event, so the
// window really closes as well as being counted.
void ClosableWindow::closeEvent(QCloseEvent* event) {
    ++closeRequests;
    QWidget::closeEvent(event);
}

namespace {

// The range is set before the value, and 1 lies inside both ranges used here (1 to 4 and 1 to 50).
// The parent widget owns the result.
TCSpinEdit* MakeSpinEdit(QWidget* parent, int minValue, int maxValue) {
    auto* spin = new TCSpinEdit(parent);
    spin->SetMinValue(minValue);
    spin->SetMaxValue(maxValue);
    spin->SetValue(1);
    return spin;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, so window
// must stay declared before its children and each panel before its buttons. The pointers own
// nothing: window deletes the widgets when the fixture goes.
EditorControlsFixture::EditorControlsFixture()
    : PanBonus(new QGroupBox(QStringLiteral("БОНУС: "), &window)),
      B_Button_1(new QPushButton(QStringLiteral("<<<"), PanBonus)),
      B_Button_2(new QPushButton(QStringLiteral(">>>"), PanBonus)),
      PanVrag(new QGroupBox(QStringLiteral("ПАРАМЕТРЫ ВРАГА: "), &window)),
      V_Button_1(new QPushButton(QStringLiteral("<<<"), PanVrag)),
      V_Button_2(new QPushButton(QStringLiteral(">>>"), PanVrag)),
      SPEED(MakeSpinEdit(PanVrag, 1, 4)),
      GroupBox2(new QGroupBox(QStringLiteral("Направление: "), PanVrag)),
      LEFT(new QRadioButton(QStringLiteral("влево"), GroupBox2)),
      RIGHT(new QRadioButton(QStringLiteral("вправо"), GroupBox2)),
      CSpinEdit1(MakeSpinEdit(&window, 1, 50)),
      Label1(new QLabel(&window)),
      Save(new QPushButton(QStringLiteral("Сохранить"), &window)),
      controls{
          [this] { window.close(); }, PanBonus, PanVrag, SPEED, LEFT, RIGHT, CSpinEdit1, Label1} {
    // Named as in the main window, so tests can find a control by its name.
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{PanBonus, "PanBonus"},
                                {B_Button_1, "B_Button_1"},
                                {B_Button_2, "B_Button_2"},
                                {PanVrag, "PanVrag"},
                                {V_Button_1, "V_Button_1"},
                                {V_Button_2, "V_Button_2"},
                                {SPEED, "SPEED"},
                                {GroupBox2, "GroupBox2"},
                                {LEFT, "LEFT"},
                                {RIGHT, "RIGHT"},
                                {CSpinEdit1, "CSpinEdit1"},
                                {Label1, "Label1"},
                                {Save, "Save"}}) {
        widget->setObjectName(QLatin1String(name));
    }
    // A child's position is relative to its parent: SPEED at (34, 70) in a panel at (6, 6) appears
    // at (40, 76) in the window.
    window.setGeometry(0, 0, 400, 300);
    PanBonus->setGeometry(6, 212, 125, 53);
    B_Button_2->setGeometry(66, 20, 53, 25);
    B_Button_1->setGeometry(8, 20, 53, 25);
    PanVrag->setGeometry(6, 6, 159, 201);
    V_Button_1->setGeometry(24, 30, 53, 25);
    V_Button_2->setGeometry(82, 30, 53, 25);
    SPEED->setGeometry(34, 70, 37, 26);
    GroupBox2->setGeometry(24, 116, 113, 69);
    LEFT->setGeometry(8, 20, 95, 17);
    RIGHT->setGeometry(8, 42, 95, 17);
    CSpinEdit1->setGeometry(220, 7, 39, 26);
    Label1->setGeometry(204, 40, 169, 27);
    Save->setGeometry(220, 80, 112, 25);
    // Hidden explicitly, so that showing the window later does not show the panels with it.
    PanBonus->setVisible(false);
    PanVrag->setVisible(false);
    // Connected after the initial values are set, as the window's handlers only exist once
    // the window is built.
    QObject::connect(SPEED, &TCSpinEdit::OnChange, [this] { SetEnemySpeed(SPEED->Value()); });
    // The captured this stays valid because the spin edit, and the connection with it, dies with
    // window.
    QObject::connect(CSpinEdit1, &TCSpinEdit::OnChange,
                     [this] { SetLevelsToSave(CSpinEdit1->Value()); });
}

// Returns false if the window is not active before QTest's timeout, so callers have to check the
// result.
bool EditorControlsFixture::ShowAndActivate() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace LevelEditor
