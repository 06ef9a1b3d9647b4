#include "app/TFGame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

#include "app/BackgroundImage.h"
#include "app/EditorApplication.h"
#include "app/EditorTick.h"
#include "app/FramePaintBox.h"
#include "app/GameBoxGeometry.h"
#include "app/KeptCopiesDialog.h"
#include "app/SpriteImage.h"
#include "app/StatusLine.h"
#include "editing/PanelCommands.h"
#include "level/LevelStore.h"
#include "platform/MessageBox.h"
#include "platform/TCSpinEdit.h"
#include "render/FrameComposition.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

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

}  // namespace

TFGame::TFGame(KeyState& keys, SoundPlayer& sound, QSize screen, const QString& atlasPath,
               RecoveryPace pace, const DocumentFile& file, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      keys_(keys),
      sound_(sound),
      screen_(screen),
      document_(levelStore, editorState, *this, clipboard_, pace, file),
      keyFilters_(this, keys),
      queuedInputFirst_(this, [this] { ApplyQueuedKeys(); }) {
    document_.SetConflictsFormat(&conflictsFormat_);
    // The desktop shows the file the editor was opened with, as editors name their document;
    // a plain start shows the application's title alone.
    if (file.Opened()) {
        setWindowTitle(QStringLiteral("%1 — %2").arg(file.Name(), kEditorTitle));
    }
    CreateForm(atlasPath);
    ConnectHandlers();
    controls_ = EditorControls{[this] { closeAfterTick_ = true; },
                               PanBonus,
                               PanVrag,
                               SPEED,
                               LEFT,
                               RIGHT,
                               CSpinEdit1,
                               Label1,
                               this};
    pointer_.SetCursorMover([this](int row, int column, CursorStroke stroke) {
        StrokeCursorTo(row, column, stroke, keys_, controls_, &document_.History());
    });
    qApp->installEventFilter(&queuedInputFirst_);
    FormCreate();
}

void TFGame::SetKeyRepeatDelay(std::chrono::milliseconds delay) {
    keyFilters_.Commands().SetRepeatDelay(delay);
}

void TFGame::SetKeyClock(KeyClock clock) {
    keyFilters_.Commands().SetClock(std::move(clock));
}

void TFGame::ApplyQueuedKeys() {
    ApplyQueuedKeyPresses(keys_, sound_, controls_, &document_.History());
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
    connect(AllLevels, &QPushButton::clicked, this, &TFGame::ShowLevelBoard);
    connect(CSpinEdit1, &TCSpinEdit::OnChange, this, &TFGame::CSpinEdit8Change);
    connect(Save, &QPushButton::clicked, this, &TFGame::SaveClick);
    connect(Open, &QPushButton::clicked, this, &TFGame::OpenClick);
    connect(&keyFilters_.Commands(), &CommandKeyFilter::ChordPressed, this, &TFGame::ChordPressed);
    connect(&clipboard_, &SystemClipboard::Changed, this, [this] {
        document_.ClipboardChanged();
        UpdateStatus();
    });
    connect(GameBox, &FramePaintBox::MouseDown, this,
            [this](Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers) {
                GameBoxMouseDown(button, at.x(), at.y(), modifiers);
            });
    connect(GameBox, &FramePaintBox::MouseMove, this,
            [this](QPoint at) { GameBoxMouseMove(at.x(), at.y()); });
    connect(GameBox, &FramePaintBox::MouseUp, this,
            [this](Qt::MouseButton button, QPoint at) { GameBoxMouseUp(button, at.x(), at.y()); });
    connect(GameBox, &FramePaintBox::MouseWheel, this,
            [this](QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
                GameBoxMouseWheel(at.x(), at.y(), angle, modifiers);
            });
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
    Status->PlaceUnder(GameBoxGeometry(screen_), screen_);
    ClearBackBuffer();
    // The background must have its screen size before it gets its picture.
    Im_Fon->setGeometry(QRect(QPoint(0, 0), screen_));
    Im_Fon->FillBlack();
    editorState.cursorX = kCursorStartX;
    editorState.cursorY = kCursorStartY;
    editorState.view = CentredView(kCursorStartY, kCursorStartX);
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
    document_.ClipboardChanged();
    UpdateStatus();
}

void TFGame::Timer_GameTimer() {
    // Escape asks for the window to close; it closes here, after the whole tick, also when the
    // tick ended early or in an exception. Closing at once would hide the window in the middle
    // of the tick, and with it the keys examined after Escape.
    const auto closeIfAsked = qScopeGuard([this] {
        document_.AfterTick();
        UpdateStatus();
        if (std::exchange(closeAfterTick_, false)) {
            close();
        }
    });
    EditorTick(keys_, sound_, controls_, sprites_, document_.History(), *GameBox);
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

void TFGame::B_Button_2Click() {
    document_.ChangeCursorCell(BonusKindUp);
}
void TFGame::B_Button_1Click() {
    document_.ChangeCursorCell(BonusKindDown);
}
void TFGame::V_Button_2Click() {
    document_.ChangeCursorCell(EnemyKindUp);
}
void TFGame::V_Button_1Click() {
    document_.ChangeCursorCell(EnemyKindDown);
}
void TFGame::SPEEDChange() {
    // Reading the value may first put the minimum into the field, which comes back here as
    // a change of its own; the speed is read before the change is watched.
    const std::int32_t speed = SPEED->Value();
    document_.ChangeCursorCell([speed] { SetEnemySpeed(speed); });
}
void TFGame::RIGHTMouseUp(Qt::MouseButton) {
    document_.ChangeCursorCell([] { SetEnemyDirection(true); });
}
void TFGame::LEFTMouseUp(Qt::MouseButton) {
    document_.ChangeCursorCell([] { SetEnemyDirection(false); });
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
    document_.Save();
    ShowDocument();
}

void TFGame::OpenClick() {
    // No tick may see a half-loaded store or run behind the failure message.
    TimerPause pause(*Timer_Game);
    const LoadDone load = document_.Load();
    ShowDocument();
    if (load.closeRequested) {
        close();
    }
}

void TFGame::UndoStep() {
    document_.Undo();
    ShowDocument();
}

void TFGame::RedoStep() {
    document_.Redo();
    ShowDocument();
}

void TFGame::ChooseKeptCopy() {
    // No tick may see the store half replaced.
    TimerPause pause(*Timer_Game);
    document_.ChooseKeptCopy();
    ShowDocument();
}

void TFGame::StartSession() {
    const LoadDone load = document_.Start();
    ShowDocument();
    if (load.closeRequested) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TFGame::ShowDocument() {
    // A Load, undone or redone, and a restored copy bring their save count with them.
    ShowLoadedSaveCount();
    UpdateStatus();
}

void TFGame::ShowLoadedSaveCount() {
    // The control shows the loaded count as far as its range reaches, without storing what it
    // shows: a file of more levels than it reaches keeps its count, so that the next Save
    // writes all of them. Changing the control afterwards is the designer's choice.
    const QSignalBlocker quiet(CSpinEdit1);
    CSpinEdit1->SetValue(editorState.levelsToSave);
}

void TFGame::UpdateStatus() {
    StatusFacts facts = StatusFactsOf(levelStore, editorState, document_.Status(), lastNote_);
    facts.problems = document_.Problems();
    Status->ShowFacts(facts);
}

void TFGame::closeEvent(QCloseEvent* event) {
    if (!document_.MayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFGame::GameBoxMouseDown(Qt::MouseButton button, int x, int y,
                              Qt::KeyboardModifiers modifiers) {
    pointer_.Press(button, x, y, modifiers);
}

void TFGame::GameBoxMouseMove(int x, int y) {
    pointer_.Move(x, y);
}

void TFGame::GameBoxMouseUp(Qt::MouseButton, int, int) {
    pointer_.Release();
}

void TFGame::GameBoxMouseWheel(int x, int y, int angle, Qt::KeyboardModifiers modifiers) {
    if (pointer_.Wheel(x, y, angle, modifiers)) {
        UpdateStatus();
        emit ZoomChanged(editorState.zoom);
    }
}

void TFGame::Tell(const QString& message) {
    ShowMessage(this, message);
}

bool TFGame::Ask(const QString& question) {
    return AskYesNo(this, question);
}

bool TFGame::AskNoDefault(const QString& question) {
    return AskYesNoDefaultNo(this, question);
}

void TFGame::Note(const QString& note) {
    lastNote_ = note;
    UpdateStatus();
}

std::optional<std::size_t> TFGame::PickKeptCopy(const std::vector<KeptCopy>& copies) {
    return LevelEditor::PickKeptCopy(copies, document_.File().Name(), this);
}

}  // namespace LevelEditor
