#include "app/TFGame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextStream>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/BackgroundImage.h"
#include "app/ControlFonts.h"
#include "app/EditorApplication.h"
#include "app/EditorTick.h"
#include "app/FramePaintBox.h"
#include "app/GameBoxGeometry.h"
#include "app/KeptCopiesDialog.h"
#include "app/LevelNumbers.h"
#include "app/SaveCountQuestion.h"
#include "app/SpriteImage.h"
#include "app/StatusLine.h"
#include "editing/PanelCommands.h"
#include "editing/RegionCommands.h"
#include "level/Counted.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "platform/MessageBox.h"
#include "platform/TCSpinEdit.h"
#include "render/FrameComposition.h"
#include "render/SpriteSet.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "session/RecoveryCopy.h"

namespace LevelEditor {

namespace {

constexpr int kTickMilliseconds = 25;
// The window's design size, before FormCreate makes it cover the screen.
constexpr QRect kDesignGeometry(190, 111, 652, 270);

const QColor kButtonFace(240, 240, 240);
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);

const QString kCannotCreateFile = QStringLiteral("Не удается создать файл... :(");
const QString kCannotOpenFile = QStringLiteral("Файл не удается открыть... :(");
const QString kReplaceUnknownFile = QStringLiteral(
    "Файл Levels.dat не загружен в редактор (или изменён другой программой). Заменить его?");
const QString kNoKeptCopies =
    QStringLiteral("Ни отложенных правок, ни прежних Levels.dat в этой папке нет");
const QString kCannotBringBack = QStringLiteral("%1 не вернуть: %2.");
const QString kBroughtBack = QStringLiteral("Возвращено из %1: уровни %2 (Ctrl+Z отменяет)");
const QString kBroughtBackSame = QStringLiteral("Возвращено из %1: уровни как были");

template <typename Control>
Control* Named(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    return Named(new QPushButton(caption, parent), name, geometry);
}

// Group boxes and the panel are windows of their own in the design: they hide whatever lies
// beneath them, the editor picture included, behind the face colour.
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    QGroupBox* box = Named(new QGroupBox(caption, parent), name, geometry);
    box->setAutoFillBackground(true);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    QLabel* label = Named(new QLabel(parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    return label;
}

// Starts at its lowest value.
TCSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, QRect geometry, int minValue,
                         int maxValue) {
    TCSpinEdit* spinEdit = Named(new TCSpinEdit(parent), name, geometry);
    spinEdit->SetMinValue(minValue);
    spinEdit->SetMaxValue(maxValue);
    spinEdit->SetValue(minValue);
    spinEdit->setFont(CaptionFont(kComicFace, 12, true));
    QPalette palette = spinEdit->palette();
    palette.setColor(QPalette::Base, kSilver);
    spinEdit->setPalette(palette);
    return spinEdit;
}

// Switches a timer off for as long as it lives and on again however the scope is left.
class TimerPause {
public:
    explicit TimerPause(QTimer& timer) : timer_(timer) { timer_.stop(); }
    ~TimerPause() { timer_.start(); }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    QTimer& timer_;
};

// The cells from the cursor's cell to the one that holds a pixel of the picture, for a pixel
// offset from the cursor cell's corner (floor division: the cells left of it and above it count
// negative).
int CellsFrom(int pixels) {
    return pixels >= 0 ? pixels / kCellPixels : -((kCellPixels - 1 - pixels) / kCellPixels);
}

}  // namespace

TFGame::TFGame(KeyState& keys, SoundPlayer& sound, QSize screen, const QString& atlasPath,
               QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      showMessage([this](const QString& text) { ShowMessage(this, text); }),
      ask([this](const QString& question) { return AskYesNo(this, question); }),
      askNoDefault([this](const QString& question) { return AskYesNoDefaultNo(this, question); }),
      pickKeptCopy(
          [this](const std::vector<KeptCopy>& copies) { return PickKeptCopy(copies, this); }),
      keys_(keys),
      sound_(sound),
      screen_(screen),
      controlKeys_(this) {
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
    ConnectHandlers();
    controls_ = EditorControls{[this] { closeAfterTick_ = true; },
                               PanBonus,
                               PanVrag,
                               SPEED,
                               LEFT,
                               RIGHT,
                               CSpinEdit1,
                               Label1,
                               [this](const QString& note) { ShowNote(note); }};
    FormCreate();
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
    for (QWidget* control :
         std::initializer_list<QWidget*>{Button2, Button1, Save, Open, CSpinEdit1, V_Button_1,
                                         V_Button_2, SPEED, LEFT, RIGHT, B_Button_2, B_Button_1}) {
        control->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* spinEdit : {static_cast<QWidget*>(CSpinEdit1), static_cast<QWidget*>(SPEED)}) {
        for (QWidget* part : spinEdit->findChildren<QWidget*>()) {
            part->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void TFGame::ConnectHandlers() {
    connect(Timer_Game, &QTimer::timeout, this, &TFGame::TickAfterInput);
    connect(B_Button_2, &QPushButton::clicked, this, &TFGame::B_Button_2Click);
    connect(B_Button_1, &QPushButton::clicked, this, &TFGame::B_Button_1Click);
    connect(V_Button_2, &QPushButton::clicked, this, &TFGame::V_Button_2Click);
    connect(V_Button_1, &QPushButton::clicked, this, &TFGame::V_Button_1Click);
    connect(SPEED, &TCSpinEdit::OnChange, this, &TFGame::SPEEDChange);
    // A radio button reports no release of its own for every mouse button; the window
    // watches its mouse events instead.
    RIGHT->installEventFilter(this);
    LEFT->installEventFilter(this);
    connect(Button2, &QPushButton::clicked, this, &TFGame::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFGame::Button1Click);
    connect(CSpinEdit1, &TCSpinEdit::OnChange, this, &TFGame::CSpinEdit8Change);
    connect(Save, &QPushButton::clicked, this, &TFGame::SaveClick);
    connect(Open, &QPushButton::clicked, this, &TFGame::OpenClick);
    // The undo keys act whichever window or control has the keyboard.
    qApp->installEventFilter(&undoKeys_);
    connect(&undoKeys_, &UndoKeyFilter::UndoPressed, this, &TFGame::UndoStep);
    connect(&undoKeys_, &UndoKeyFilter::RedoPressed, this, &TFGame::RedoStep);
    qApp->installEventFilter(&chordKeys_);
    connect(&chordKeys_, &ChordKeyFilter::ChordPressed, this, &TFGame::ChordPressed);
    connect(&clipboard_, &RegionClipboard::Changed, this, &TFGame::ShowClipboardSize);
    connect(GameBox, &FramePaintBox::MouseDown, this,
            [this](Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers) {
                GameBoxMouseDown(button, at.x(), at.y(), modifiers);
            });
    connect(GameBox, &FramePaintBox::MouseMove, this,
            [this](QPoint at) { GameBoxMouseMove(at.x(), at.y()); });
    connect(GameBox, &FramePaintBox::MouseUp, this,
            [this](Qt::MouseButton button, QPoint at) { GameBoxMouseUp(button, at.x(), at.y()); });
}

bool TFGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (watched == RIGHT) {
            RIGHTMouseUp(button);
        } else if (watched == LEFT) {
            LEFTMouseUp(button);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFGame::FormCreate() {
    setGeometry(QRect(QPoint(0, 0), screen_));
    GameBox->setGeometry(GameBoxGeometry(screen_));
    PlaceStatusLine();
    ClearBackBuffer();
    // The background must have its screen size before it gets its picture.
    Im_Fon->setGeometry(QRect(QPoint(0, 0), screen_));
    Im_Fon->FillBlack();
    editorState.cursorX = kCursorStartX;
    editorState.cursorY = kCursorStartY;
    // Without its pictures the editor has nothing to draw with: it stops here with the timer
    // off, and the program says so and ends.
    if (!ImSprite->Problem().isEmpty()) {
        return;
    }
    PrepareSprites(sprites_, ImSprite->Picture().Canvas());
    ResetLevelStore();
    // Last, so that every tick finds the sprites prepared and the store reset.
    Timer_Game->start();
    // Another window of this program may have put a region on the clipboard.
    ShowClipboardSize();
}

void TFGame::Timer_GameTimer() {
    // Escape asks for the window to close; it closes here, after the whole tick, also when the
    // tick ended early or in an exception. Closing at once would hide the window in the middle
    // of the tick, and with it the keys examined after Escape.
    const auto closeIfAsked = qScopeGuard([this] {
        UpdateStatus();
        emit TickEnded();
        if (std::exchange(closeAfterTick_, false)) {
            close();
        }
    });
    EditorTick(keys_, sound_, controls_, sprites_, history_, *GameBox);
}

void TFGame::TickAfterInput() {
    // The key events that arrived while the last tick was busy (a sound blocks it) wait behind
    // the timer: the tick runs once the event loop has gone round and delivered them, so that a
    // key released and pressed again meanwhile acts for its new press and does not seem held.
    // No tick runs while the box of an exception that escaped one is up, nor twice in a row.
    const auto* application = qobject_cast<const EditorApplication*>(QCoreApplication::instance());
    if (tickWaiting_ || (application != nullptr && application->ShowingException())) {
        return;
    }
    tickWaiting_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            tickWaiting_ = false;
            Timer_GameTimer();
        },
        Qt::QueuedConnection);
}

void TFGame::ChangeCursorCell(const std::function<void()>& change) {
    history_.RecordOneChange(levelStore, editorState.currentLevel, editorState.cursorY,
                             editorState.cursorX, change);
}

void TFGame::B_Button_2Click() {
    ChangeCursorCell(BonusKindUp);
}
void TFGame::B_Button_1Click() {
    ChangeCursorCell(BonusKindDown);
}
void TFGame::V_Button_2Click() {
    ChangeCursorCell(EnemyKindUp);
}
void TFGame::V_Button_1Click() {
    ChangeCursorCell(EnemyKindDown);
}
void TFGame::SPEEDChange() {
    // Reading the value may first put the minimum into the field, which comes back here as
    // a change of its own; the speed is read before the change is watched.
    const std::int32_t speed = SPEED->Value();
    ChangeCursorCell([speed] { SetEnemySpeed(speed); });
}
void TFGame::RIGHTMouseUp(Qt::MouseButton) {
    ChangeCursorCell([] { SetEnemyDirection(true); });
}
void TFGame::LEFTMouseUp(Qt::MouseButton) {
    ChangeCursorCell([] { SetEnemyDirection(false); });
}
void TFGame::Button2Click() {
    PreviousLevel();
    EndSelection();
}
void TFGame::Button1Click() {
    NextLevel();
    EndSelection();
}
void TFGame::CSpinEdit8Change() {
    SetLevelsToSave(CSpinEdit1->Value());
}

void TFGame::SaveClick() {
    // Ticks go on, also behind the question and the failure message.
    if (!knownFile_.MayReplace(kLevelFileName) && !askNoDefault(kReplaceUnknownFile)) {
        return;
    }
    // Work on levels after the save count would not be written: the designer may raise the count.
    if (unsavedLevels) {
        const std::vector<int> past = UnsavedPastCount(unsavedLevels(), editorState.levelsToSave);
        if (!past.empty() && ask(SaveCountQuestion(past, editorState.levelsToSave))) {
            editorState.levelsToSave = SaveCountCovering(past);
            ShowLoadedSaveCount();
        }
    }
    // The file it replaces is kept, so that a Save made by mistake loses nothing; a file that
    // cannot be kept is not replaced.
    QString backup;
    const Result saved =
        SaveLevelFileKeepingBackup(kLevelFileName, levelStore, editorState.levelsToSave, backup);
    if (!saved) {
        QTextStream(stderr) << "editor: " << saved.Message() << Qt::endl;
        ShowNote(QStringLiteral("Не сохранено (%1) в %2")
                     .arg(saved.Message(), QTime::currentTime().toString(QStringLiteral("HH:mm"))));
        showMessage(kCannotCreateFile);
        return;
    }
    knownFile_.Remember(kLevelFileName);
    ShowNote(
        QStringLiteral("Сохранено %1 в %2")
            .arg(RussianCounted(StoredLevels(editorState.levelsToSave), QStringLiteral("уровень"),
                                QStringLiteral("уровня"), QStringLiteral("уровней")),
                 QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    emit LevelsSaved(editorState.levelsToSave);
}

void TFGame::OpenClick() {
    // No tick may see a half-loaded store or run behind the failure message.
    TimerPause pause(*Timer_Game);
    // What the Load replaces stays in the history, so that a Load clicked by mistake can be
    // undone.
    const auto before = std::make_unique<LevelStore>(levelStore);
    const std::int32_t levelsToSaveBefore = editorState.levelsToSave;
    const LoadResult result = LoadLevelFile(kLevelFileName, levelStore);
    if (result.outcome == LoadOutcome::Refused) {
        ShowNote(QStringLiteral("Не загружено в %1")
                     .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
        showMessage(kCannotOpenFile);
        return;
    }
    // Unsaved work it replaces is set aside first; when it cannot be, the designer decides.
    QString aside;
    if (!MayReplaceLevels(*before, levelsToSaveBefore, kLoadWithoutSetAside, aside)) {
        levelStore = *before;
        ShowNote(QStringLiteral("Не загружено в %1")
                     .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
        return;
    }
    editorState.levelsToSave = result.levelsToSave;
    knownFile_.Remember(kLevelFileName);
    history_.RecordLoad(*before, levelsToSaveBefore, levelStore, editorState.levelsToSave);
    ShowLoadedSaveCount();
    ShowNote(aside + QStringLiteral("Загружено %1 в %2")
                         .arg(RussianCounted(StoredLevels(editorState.levelsToSave),
                                             QStringLiteral("уровень"), QStringLiteral("уровня"),
                                             QStringLiteral("уровней")),
                              QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    emit LevelsLoaded(*before, levelsToSaveBefore);
    if (result.closeRequested) {
        close();
    }
}

void TFGame::UndoStep() {
    ShowStep(history_.Undo(levelStore, editorState.levelsToSave));
}

void TFGame::RedoStep() {
    ShowStep(history_.Redo(levelStore, editorState.levelsToSave));
}

void TFGame::ShowStep(const std::optional<StepPlace>& place) {
    if (!place) {
        return;
    }
    if (editorState.currentLevel != place->level) {
        EndSelection();
    }
    editorState.currentLevel = place->level;
    if (place->hasCell) {
        editorState.cursorX = std::clamp(place->column, kCursorMinX, kCursorMaxX);
        editorState.cursorY = std::clamp(place->row, kCursorMinY, kCursorMaxY);
    }
    // A Load undone or redone brings its save count back with it.
    ShowLoadedSaveCount();
}

void TFGame::ShowLoadedSaveCount() {
    // The control shows the loaded count as far as its range reaches, without storing what it
    // shows: a file of more levels than it reaches keeps its count, so that the next Save
    // writes all of them. Changing the control afterwards is the designer's choice.
    const QSignalBlocker quiet(CSpinEdit1);
    CSpinEdit1->SetValue(editorState.levelsToSave);
}

void TFGame::RememberLevelFile() {
    knownFile_.Remember(kLevelFileName);
}

void TFGame::PlaceStatusLine() {
    // Below the picture where the screen has room, else over its bottom edge.
    const QRect picture = GameBoxGeometry(screen_);
    const int height = StatusLine::Height();
    const bool roomBelow = picture.bottom() + 1 + height <= screen_.height();
    const int top = roomBelow ? picture.bottom() + 1 : picture.bottom() + 1 - height;
    Status->setGeometry(picture.left(), top, picture.width(), height);
    Status->raise();
}

void TFGame::ShowSessionStatus(std::vector<int> unsavedLevels, const CopyStanding& copy) {
    statusFacts_.sessionKnown = true;
    statusFacts_.unsavedLevels = std::move(unsavedLevels);
    statusFacts_.copy = copy;
    UpdateStatus();
}

void TFGame::ShowNote(const QString& note) {
    statusFacts_.lastEvent = note;
    UpdateStatus();
}

void TFGame::UpdateStatus() {
    const int level = std::clamp(editorState.currentLevel, 0, kLevelCount - 1);
    statusFacts_.level = level;
    statusFacts_.column = editorState.cursorX;
    statusFacts_.row = editorState.cursorY;
    statusFacts_.cell = levelStore.cells[level][std::clamp(editorState.cursorY, 0, kGridSize - 1)]
                                        [std::clamp(editorState.cursorX, 0, kGridSize - 1)];
    const CellSelection& selection = editorState.selection;
    statusFacts_.selectedCells = selection.Count();
    statusFacts_.selectionWidth = selection.Bounds().width;
    statusFacts_.selectionHeight = selection.Bounds().height;
    statusFacts_.clipboardWidth = editorState.clipboardWidth;
    statusFacts_.clipboardHeight = editorState.clipboardHeight;
    // Every tick asks; the text is composed only when what it says changed, so that an idle
    // editor does not spend its time writing the same line.
    if (shownFacts_ && *shownFacts_ == statusFacts_) {
        return;
    }
    shownFacts_ = statusFacts_;
    Status->Show(ComposeStatus(statusFacts_));
}

void TFGame::closeEvent(QCloseEvent* event) {
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TFGame::MapCellAt(int x, int y, int& row, int& column) const {
    // The nearest cell also off the map, for a drag that leaves it.
    column = std::clamp((x - kOverviewMapX) / kOverviewMapScale, 0, kGridSize - 1);
    row = std::clamp((y - kOverviewMapY) / kOverviewMapScale, 0, kGridSize - 1);
    const int mapSide = kGridSize * kOverviewMapScale;
    return editorState.showOverviewMap && x >= kOverviewMapX && y >= kOverviewMapY &&
           x < kOverviewMapX + mapSide && y < kOverviewMapY + mapSide;
}

bool TFGame::PictureCellAt(int x, int y, int& row, int& column) const {
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) {
        return false;
    }
    column = editorState.cursorX + CellsFrom(x - kCentreCellX);
    row = editorState.cursorY + CellsFrom(y - kCentreCellY);
    return true;
}

void TFGame::GameBoxMouseDown(Qt::MouseButton button, int x, int y,
                              Qt::KeyboardModifiers modifiers) {
    editorState.mouseDown = true;
    editorState.mouseX = x;
    editorState.mouseY = y;
    drag_ = Drag::None;
    if (button != Qt::LeftButton) {
        return;
    }
    const bool selecting = modifiers.testFlag(Qt::ShiftModifier);
    int row = 0;
    int column = 0;
    if (MapCellAt(x, y, row, column)) {
        // A plain press on the map jumps there in the tick; with Shift it selects from the cell
        // pressed, which may be any cell of the level.
        if (selecting) {
            drag_ = Drag::MapSelect;
            SelectFromAnchor(row, column, true);
        } else {
            EndSelection();
        }
        return;
    }
    if (!PictureCellAt(x, y, row, column)) {
        return;
    }
    drag_ = selecting ? Drag::PictureSelect : Drag::Picture;
    pressX_ = x;
    pressY_ = y;
    pressRow_ = row;
    pressColumn_ = column;
    editorState.cursorX = std::clamp(column, kCursorMinX, kCursorMaxX);
    editorState.cursorY = std::clamp(row, kCursorMinY, kCursorMaxY);
    if (selecting) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, true);
    } else {
        EndSelection();
    }
}

void TFGame::GameBoxMouseMove(int x, int y) {
    editorState.mouseX = x;
    editorState.mouseY = y;
    if (drag_ == Drag::MapSelect) {
        int row = 0;
        int column = 0;
        static_cast<void>(MapCellAt(x, y, row, column));
        SelectFromAnchor(row, column, false);
        return;
    }
    if (drag_ == Drag::None) {
        return;
    }
    // The picture follows the cursor; the pointer is measured against the picture as it was at
    // the press, so that a pointer held still stays on its cell.
    const int pressCellX = pressX_ - kCentreCellX;
    const int pressCellY = pressY_ - kCentreCellY;
    const int column = pressColumn_ + CellsFrom(x - kCentreCellX) - CellsFrom(pressCellX);
    const int row = pressRow_ + CellsFrom(y - kCentreCellY) - CellsFrom(pressCellY);
    editorState.cursorX = std::clamp(column, kCursorMinX, kCursorMaxX);
    editorState.cursorY = std::clamp(row, kCursorMinY, kCursorMaxY);
    if (drag_ == Drag::PictureSelect) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, false);
    }
}

void TFGame::GameBoxMouseUp(Qt::MouseButton, int, int) {
    editorState.mouseDown = false;
    drag_ = Drag::None;
}

void TFGame::ChordPressed(EditorChord chord) {
    switch (chord) {
        case EditorChord::SelectAll:
            SelectWholeLevel();
            break;
        case EditorChord::SelectConnected:
            SelectConnectedCode();
            break;
        case EditorChord::SelectCode:
            SelectCursorCode();
            break;
        case EditorChord::EndSelection:
            EndSelection();
            break;
        case EditorChord::Copy:
            CopyToClipboard(false);
            break;
        case EditorChord::Cut:
            CopyToClipboard(true);
            break;
        case EditorChord::Paste:
            PasteFromClipboard(false);
            break;
        case EditorChord::PasteAtOrigin:
            PasteFromClipboard(true);
            break;
        case EditorChord::Reset:
            ShowEdit(ResetSelection(history_));
            break;
        case EditorChord::PreviousLevel:
            ChangeLevel(-1);
            break;
        case EditorChord::NextLevel:
            ChangeLevel(+1);
            break;
        case EditorChord::TenLevelsBack:
            ChangeLevel(-10);
            break;
        case EditorChord::TenLevelsOn:
            ChangeLevel(+10);
            break;
        case EditorChord::ToggleMap:
            editorState.showOverviewMap = !editorState.showOverviewMap;
            break;
        case EditorChord::KeptCopies:
            // Once the keystroke has been delivered: the list is a window of its own.
            QMetaObject::invokeMethod(this, &TFGame::ChooseKeptCopy, Qt::QueuedConnection);
            break;
        case EditorChord::None:
            break;
    }
    UpdateStatus();
}

void TFGame::ChangeLevel(int step) {
    ChangeLevelBy(step);
    EndSelection();
}

void TFGame::CopyToClipboard(bool cut) {
    const Region region = CopySelection();
    clipboard_.Put(region);
    if (cut) {
        ShowEdit(ResetSelection(history_));
    }
    ShowNote(QStringLiteral("%1 %2 × %3")
                 .arg(cut ? QStringLiteral("Вырезано") : QStringLiteral("Скопировано"))
                 .arg(region.width)
                 .arg(region.height));
}

void TFGame::PasteFromClipboard(bool atOrigin) {
    Region region;
    if (const Result taken = clipboard_.Take(region); !taken) {
        ShowNote(QStringLiteral("Не вставлено: %1").arg(taken.Message()));
        return;
    }
    EndSelection();
    const RegionEdit edit =
        atOrigin ? PasteAtOrigin(history_, region) : PasteAtCursor(history_, region);
    if (!edit.Refused() && edit.outsideCells == 0) {
        ShowNote(QStringLiteral("Вставлено %1 × %2").arg(region.width).arg(region.height));
        return;
    }
    ShowEdit(edit);
}

void TFGame::ShowEdit(const RegionEdit& edit) {
    if (const QString note = RegionEditNote(edit); !note.isEmpty()) {
        ShowNote(note);
    }
}

void TFGame::ShowClipboardSize() {
    const QSize size = clipboard_.RegionSize();
    editorState.clipboardWidth = size.width();
    editorState.clipboardHeight = size.height();
    UpdateStatus();
}

void TFGame::ChooseKeptCopy() {
    const QString folder = QDir::currentPath();
    const std::vector<KeptCopy> copies = ListKeptCopies(folder, levelStore);
    if (copies.empty()) {
        ShowNote(kNoKeptCopies);
        return;
    }
    if (const std::optional<std::size_t> picked = pickKeptCopy(copies)) {
        BringBackKeptCopy(folder, copies[*picked]);
    }
}

void TFGame::BringBackKeptCopy(const QString& folder, const KeptCopy& copy) {
    // No tick may see the store half replaced.
    TimerPause pause(*Timer_Game);
    const QString name = QDir(folder).relativeFilePath(copy.path);
    // Read before anything is set aside: setting aside may remove the oldest copy, this one.
    const auto incoming = std::make_unique<LevelStore>();
    RecoveryState state{editorState.levelsToSave, editorState.currentLevel, editorState.cursorX,
                        editorState.cursorY};
    if (const Result read = ReadKeptCopy(copy, *incoming, state); !read) {
        showMessage(kCannotBringBack.arg(name, read.Message()));
        return;
    }
    const auto before = std::make_unique<LevelStore>(levelStore);
    const std::int32_t levelsToSaveBefore = editorState.levelsToSave;
    QString aside;
    if (!MayReplaceLevels(*before, levelsToSaveBefore, kReplaceWithoutSetAside, aside)) {
        return;
    }
    std::vector<int> changed;
    for (int level = 0; level < kLevelCount; ++level) {
        if (!SameLevel(*before, *incoming, level)) {
            changed.push_back(level);
        }
    }
    levelStore = *incoming;
    editorState.levelsToSave = state.levelsToSave;
    EndSelection();
    editorState.currentLevel = state.level;
    editorState.cursorX = state.cursorColumn;
    editorState.cursorY = state.cursorRow;
    // One step, as a Load is; "Levels.dat" is not read, so what differs from it stays unsaved.
    history_.RecordLoad(*before, levelsToSaveBefore, levelStore, editorState.levelsToSave);
    ShowLoadedSaveCount();
    const QString broughtBack = changed.empty() ? kBroughtBackSame.arg(name)
                                                : kBroughtBack.arg(name, LevelNumbers(changed));
    ShowNote(aside + broughtBack);
}

bool TFGame::MayReplaceLevels(const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                              const QString& question, QString& aside) {
    if (!mayReplaceLevels) {
        return true;
    }
    // The keeper says on the status line where the work went; that note leads the one the
    // caller shows next, which would hide it.
    const QString noteBefore = statusFacts_.lastEvent;
    if (!mayReplaceLevels(replaced, replacedLevelsToSave, question)) {
        return false;
    }
    if (statusFacts_.lastEvent != noteBefore) {
        aside = statusFacts_.lastEvent + QStringLiteral(". ");
    }
    return true;
}

}  // namespace LevelEditor
