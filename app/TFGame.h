#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/CommandKeyFilter.h"
#include "app/ConflictsFileFormat.h"
#include "app/EditorKeyFilters.h"
#include "app/GameBoxPointer.h"
#include "app/QueuedInputFirst.h"
#include "app/StatusText.h"
#include "app/SystemClipboard.h"
#include "editing/EditorControls.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "session/DesignerPrompts.h"
#include "session/LevelDocument.h"

class QTimer;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QLabel;
class QFrame;

namespace LevelEditor {

class TCSpinEdit;
class StatusLine;
class SpriteImage;
class BackgroundImage;
class FramePaintBox;
class KeyState;
class LevelBoard;
class SoundPlayer;

// The editor's one window: borderless, covering the screen, with the editor picture in the
// middle over a black background, the level caption and buttons along the top left, the
// save-count row, and the bonus and enemy panels that show while the cell under the cursor
// holds one. The controls and the handlers carry the names the rest of the editor knows them
// by. Everything after start-up is driven by the 25 ms tick and by the handlers below, which
// hand what changes the levels to the document. The window is how the document speaks to the
// designer: message boxes, questions, the status line and the list of kept copies.
class TFGame : public QWidget, public DesignerPrompts {
    Q_OBJECT

public:
    // keys and sound serve the keyboard commands of every tick; screen is the size of the
    // screen the window lays itself out for; ImSprite loads its atlas from atlasPath. The
    // document works on file ("Levels.dat" of the working folder unless the editor was opened
    // with a level file, which the window's title then names), its recovery copy at pace.
    // Construction builds every control and then runs FormCreate, which starts the tick if the
    // atlas could be loaded.
    TFGame(KeyState& keys, SoundPlayer& sound, QSize screen,
           const QString& atlasPath = kBuiltInAtlasPath, RecoveryPace pace = {},
           const DocumentFile& file = {}, QWidget* parent = nullptr);

    // The controls. Their names, like the class's own and the handlers' below, are those the
    // window was designed with; every part of the editor and its documentation knows them by
    // these names, so they are kept on purpose, odd as some look. Those that do not explain
    // themselves: Im_Fon is the background ("fon"), ImSprite the hidden atlas picture, PanVrag
    // the enemy panel ("vrag": enemy), PanBonus the bonus panel, B_ and V_ buttons the kind
    // buttons of the bonus and enemy panels, SPEED the enemy's speed, LEFT and RIGHT its
    // direction, Button1 and Button2 the next and previous level, Label1 the level caption,
    // Panel1 with Label4, CSpinEdit1 and Label5 the save-count row ("save N levels").
    // CSpinEdit1's change handler is CSpinEdit8Change, as designed.
    QTimer* Timer_Game = nullptr;
    SpriteImage* ImSprite = nullptr;
    BackgroundImage* Im_Fon = nullptr;
    FramePaintBox* GameBox = nullptr;
    QGroupBox* PanBonus = nullptr;
    QPushButton* B_Button_2 = nullptr;
    QPushButton* B_Button_1 = nullptr;
    QGroupBox* PanVrag = nullptr;
    QPushButton* V_Button_1 = nullptr;
    QPushButton* V_Button_2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TCSpinEdit* SPEED = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* LEFT = nullptr;
    QRadioButton* RIGHT = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label4 = nullptr;
    TCSpinEdit* CSpinEdit1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Open = nullptr;
    // The button of the board of all levels, beside the level buttons, which the design did
    // not have.
    QPushButton* AllLevels = nullptr;
    // The status line under the picture, which the design did not have.
    StatusLine* Status = nullptr;

    // The handlers, connected to their controls' events.
    void FormCreate();
    void Timer_GameTimer();
    void B_Button_2Click();
    void B_Button_1Click();
    void V_Button_2Click();
    void V_Button_1Click();
    void SPEEDChange();
    void RIGHTMouseUp(Qt::MouseButton button);
    void LEFTMouseUp(Qt::MouseButton button);
    void Button2Click();
    void Button1Click();
    void CSpinEdit8Change();
    void SaveClick();
    void OpenClick();

    // Undo and redo of the last step (Ctrl+Z, Ctrl+Shift+Z): the step's level and its first
    // changed cell are shown.
    void UndoStep();
    void RedoStep();
    // A press or drag in the picture moves the cursor to the cell under the pointer; with Shift
    // held, in the picture or on the map, it extends the selection to the cell pressed.
    void GameBoxMouseDown(Qt::MouseButton button, int x, int y,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void GameBoxMouseMove(int x, int y);
    void GameBoxMouseUp(Qt::MouseButton button, int x, int y);
    // The wheel with Ctrl held zooms the picture around the cell under the pointer.
    void GameBoxMouseWheel(int x, int y, int angle, Qt::KeyboardModifiers modifiers);

    // The chords of undo, the selection, the clipboard, the levels, the map and the kept copies
    // (CommandKeyFilter.h).
    void ChordPressed(EditorChord chord);
    // Ctrl+Shift+O: the kept copies listed, the one picked brought back (LevelDocument).
    void ChooseKeptCopy();
    // F2 and "ВСЕ УРОВНИ": the board of all levels (LevelBoard) over the window.
    void ShowLevelBoard();
    // Ctrl+G: asks for a level, a cell or both (PlaceRequest.h) and goes there.
    void AskForPlace();

    // How long a chord (undo, redo, the level keys) is held before it repeats; the keys of the
    // tick take theirs from their key state.
    void SetKeyRepeatDelay(std::chrono::milliseconds delay);
    // The clock that delay is measured on (a test's own).
    void SetKeyClock(KeyClock clock);

    // The levels being edited, with their history, files and recovery copy.
    LevelDocument& Document() { return document_; }
    const EditHistory& History() const { return document_.History(); }

    // Before the first tick: the document's session begins (the recovery copy offered and
    // kept), and the save count it may bring back is shown.
    void StartSession();
    // Shows the save count within the control's range without storing what it shows: after a
    // Load (a file of more levels than the control reaches keeps its count) or a restore.
    void ShowLoadedSaveCount();

    // The prompts of the document: boxes over this window, and notes on its status line.
    void Tell(const QString& message) override;
    bool Ask(const QString& question) override;
    bool AskNoDefault(const QString& question) override;
    void Note(const QString& note) override;
    std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies) override;

signals:
    // The designer zoomed the picture (a chord or the wheel), to zoom.
    void ZoomChanged(LevelEditor::PictureZoom zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The form as designed (TFGameForm.cpp): the window's look, its controls, their stacking,
    // and no control taking the focus.
    void CreateForm(const QString& atlasPath);
    void CreateControls(const QString& atlasPath);
    void CreatePropertyPanels();
    void CreateTopRow();
    void SetStacking();
    void KeepFocusAway();
    void ConnectHandlers();
    void UpdateStatus();
    // After the document changed the levels as a whole: the save count and the status shown.
    void ShowDocument();
    // Runs the tick once the event loop has delivered the input that is waiting.
    void TickAfterInput();
    // The key presses that wait for the tick act now, before a click that came after them.
    void ApplyQueuedKeys();

    KeyState& keys_;
    SoundPlayer& sound_;
    QSize screen_;
    EditorControls controls_;
    // The editor's one set of sprites, drawn from ImSprite's atlas.
    SpriteSet sprites_;
    // Escape was held in the running tick: the window closes when the tick has ended.
    bool closeAfterTick_ = false;
    // The timer has fired and its tick waits for the input to be delivered.
    bool tickWaiting_ = false;
    SystemClipboard clipboard_;
    ConflictsFileFormat conflictsFormat_;
    LevelDocument document_;
    // Keys are the editor's commands: no control of the window takes a keystroke; the chords
    // are taken where they reach the window.
    EditorKeyFilters keyFilters_;
    GameBoxPointer pointer_;
    QueuedInputFirst queuedInputFirst_;
    // The board of all levels, made when first shown.
    LevelBoard* board_ = nullptr;
    // The last note on the status line: the last Save or Load, where a copy went, a refusal.
    QString lastNote_;
};

}  // namespace LevelEditor
