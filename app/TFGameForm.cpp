// The form of the editor's window as it was designed: its controls, their names, places, fonts
// and captions, how they are stacked, and that none of them takes the focus. What the window
// does is in TFGame.cpp.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/BackgroundImage.h"
#include "app/ControlFonts.h"
#include "app/FormControls.h"
#include "app/FramePaintBox.h"
#include "app/SpriteImage.h"
#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "level/GameRules.h"
#include "level/LevelFile.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

constexpr int kTickMilliseconds = 25;
// The window's design size, before FormCreate makes it cover the screen.
constexpr QRect kDesignGeometry(190, 111, 652, 270);
const QColor kButtonFace(240, 240, 240);
const QColor kYellow(255, 255, 0);

}  // namespace

void TFGame::CreateForm(const QString& atlasPath) {
    setObjectName(QStringLiteral("FGame"));
    setGeometry(kDesignGeometry);
    setFont(CaptionFont(kSansFace, 11, false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kButtonFace);
    setPalette(palette);
    setAutoFillBackground(true);
    CreateControls(atlasPath);
    SetStacking();
    KeepFocusAway();
}

void TFGame::CreateControls(const QString& atlasPath) {
    ImSprite = Named(new SpriteImage(this, atlasPath), "ImSprite", QRect(168, 4, 115, 41));
    Im_Fon = Named(new BackgroundImage(this), "Im_Fon", QRect(2, 2, 97, 79));
    GameBox = Named(new FramePaintBox(this), "GameBox", QRect(170, 108, 57, 45));

    Label1 = MakeLabel(this, "Label1", QRect(204, 10, 169, 27), QString());
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(CaptionFont(kSansFace, 19, true));
    QPalette captionColours = Label1->palette();
    captionColours.setColor(QPalette::WindowText, kYellow);
    captionColours.setColor(QPalette::Window, Qt::black);
    Label1->setPalette(captionColours);
    Label1->setAutoFillBackground(true);

    CreatePropertyPanels();
    CreateTopRow();
    Status = new StatusLine(this);

    Timer_Game = new QTimer(this);
    Timer_Game->setObjectName(QStringLiteral("Timer_Game"));
    Timer_Game->setInterval(kTickMilliseconds);
    Timer_Game->setTimerType(Qt::PreciseTimer);
}

void TFGame::CreatePropertyPanels() {
    const QFont panelFont = CaptionFont(kSansFace, 13, true);
    const QFont arrowFont = CaptionFont(kComicFace, 15, true);
    const QFont boxFont = CaptionFont(kSansFace, 12, false);

    PanBonus = MakeGroupBox(this, "PanBonus", QRect(6, 212, 125, 53), QStringLiteral("БОНУС: "));
    PanBonus->setFont(panelFont);
    PanBonus->setVisible(false);
    B_Button_2 = MakeButton(PanBonus, "B_Button_2", QRect(66, 20, 53, 25), QStringLiteral(">>>"));
    B_Button_2->setFont(arrowFont);
    B_Button_1 = MakeButton(PanBonus, "B_Button_1", QRect(8, 20, 53, 25), QStringLiteral("<<<"));
    B_Button_1->setFont(arrowFont);

    PanVrag =
        MakeGroupBox(this, "PanVrag", QRect(6, 6, 159, 201), QStringLiteral("ПАРАМЕТРЫ ВРАГА: "));
    PanVrag->setFont(panelFont);
    PanVrag->setVisible(false);
    V_Button_1 = MakeButton(PanVrag, "V_Button_1", QRect(24, 30, 53, 25), QStringLiteral("<<<"));
    V_Button_1->setFont(arrowFont);
    V_Button_2 = MakeButton(PanVrag, "V_Button_2", QRect(82, 30, 53, 25), QStringLiteral(">>>"));
    V_Button_2->setFont(arrowFont);

    GroupBox1 =
        MakeGroupBox(PanVrag, "GroupBox1", QRect(24, 60, 113, 53), QStringLiteral("Скорость: "));
    GroupBox1->setFont(boxFont);
    SPEED = MakeSpinEdit(GroupBox1, "SPEED", QRect(34, 18, 37, 26), kSlowestEnemySpeed,
                         kFastestEnemySpeed);

    GroupBox2 = MakeGroupBox(PanVrag, "GroupBox2", QRect(24, 116, 113, 69),
                             QStringLiteral("Направление: "));
    GroupBox2->setFont(boxFont);
    LEFT =
        Named(new QRadioButton(QStringLiteral("влево"), GroupBox2), "LEFT", QRect(8, 20, 95, 17));
    RIGHT =
        Named(new QRadioButton(QStringLiteral("вправо"), GroupBox2), "RIGHT", QRect(8, 42, 95, 17));
}

void TFGame::CreateTopRow() {
    const QFont buttonFont = CaptionFont(kSansFace, 11, true);
    const QFont rowFont = TightCaptionFont(kSansFace, 19, false);

    Button1 = MakeButton(this, "Button1", QRect(290, 50, 112, 25), QStringLiteral("УРОВЕНЬ >>>"));
    Button1->setFont(buttonFont);
    Button2 = MakeButton(this, "Button2", QRect(172, 50, 112, 25), QStringLiteral("<<< УРОВЕНЬ"));
    Button2->setFont(buttonFont);
    // Under the two level buttons, as wide as both.
    AllLevels =
        MakeButton(this, "AllLevels", QRect(172, 80, 230, 25), QStringLiteral("ВСЕ УРОВНИ"));
    AllLevels->setFont(buttonFont);

    Panel1 = Named(new QFrame(this), "Panel1", QRect(412, 4, 233, 41));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Label4 = MakeLabel(Panel1, "Label4", QRect(2, 8, 107, 25), QStringLiteral(" Сохранять"));
    Label4->setFont(rowFont);
    Label5 = MakeLabel(Panel1, "Label5", QRect(146, 8, 83, 25), QStringLiteral(" уровней "));
    Label5->setFont(rowFont);
    CSpinEdit1 = MakeSpinEdit(Panel1, "CSpinEdit1", QRect(108, 7, 39, 26), kFewestLevelsToSave,
                              kMostLevelsToSave);

    Save = MakeButton(this, "Save", QRect(412, 50, 112, 25), QStringLiteral("Сохранить"));
    Save->setFont(buttonFont);
    Open = MakeButton(this, "Open", QRect(532, 50, 112, 25), QStringLiteral("Загрузить"));
    Open->setFont(buttonFont);
}

void TFGame::SetStacking() {
    // The background lies under everything; the picture covers the caption where the two
    // overlap (screens less than 674 pixels high), and every button, box and the panel, all
    // created after the picture, lie above it.
    Im_Fon->lower();
    Label1->stackUnder(GameBox);
}

void TFGame::KeepFocusAway() {
    // Keys are the editor's commands whichever control the mouse used last: no control takes
    // the focus, by click or by Tab, so no key ever changes a control. The spin edits change by
    // their arrows and the wheel.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Button2, Button1, AllLevels, Save, Open, CSpinEdit1, V_Button_1, V_Button_2, SPEED,
             LEFT, RIGHT, B_Button_2, B_Button_1}) {
        control->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* spinEdit : {static_cast<QWidget*>(CSpinEdit1), static_cast<QWidget*>(SPEED)}) {
        for (QWidget* part : spinEdit->findChildren<QWidget*>()) {
            part->setFocusPolicy(Qt::NoFocus);
        }
    }
}

}  // namespace LevelEditor
