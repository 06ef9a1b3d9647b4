#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/ChordKeyFilter.h"
#include "app/ControlKeyFilter.h"
#include "app/RegionClipboard.h"
#include "app/StatusText.h"
#include "app/UndoKeyFilter.h"
#include "editing/EditorControls.h"
#include "level/LevelStore.h"
#include "level/RegionEdits.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "session/EditHistory.h"
#include "session/KeptCopies.h"
#include "session/KnownLevelFile.h"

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
class SoundPlayer;

// The editor's one window: borderless, covering the screen, with the editor picture in the
// middle over a black background, the level caption and buttons along the top left, the
// save-count row, and the bonus and enemy panels that show while the cell under the cursor
// holds one. The controls and the handlers carry the names the rest of the editor knows them
// by. Everything after start-up is driven by the 25 ms tick and by the handlers below.
class TFGame : public QWidget {
    Q_OBJECT

public:
    // keys and sound serve the keyboard commands of every tick; screen is the size of the
    // screen the window lays itself out for; ImSprite loads its atlas from atlasPath.
    // Construction builds every control and then runs FormCreate, which starts the tick if
    // the atlas could be loaded.
    TFGame(KeyState& keys, SoundPlayer& sound, QSize screen,
           const QString& atlasPath = kBuiltInAtlasPath, QWidget* parent = nullptr);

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
    // held, in the picture or on the map, it selects the rectangle from the cell pressed.
    void GameBoxMouseDown(Qt::MouseButton button, int x, int y,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void GameBoxMouseMove(int x, int y);
    void GameBoxMouseUp(Qt::MouseButton button, int x, int y);

    // The chords of the selection, the clipboard, the levels, the map and the kept copies
    // (ChordKeyFilter.h).
    void ChordPressed(EditorChord chord);

    // Ctrl+Shift+O: lists the copies the working folder keeps (set-aside copies of unsaved work,
    // backups of "Levels.dat"); the one picked comes in as unsaved work, one undo step, after
    // the unsaved work it replaces has been set aside as a Load does.
    void ChooseKeptCopy();

    // Shows a failure of Save or Load: a modal box with one OK button, unless a test puts
    // something else here; so are ask, a question with "Да" the default answer, askNoDefault,
    // one with "Нет" the default, and pickKeptCopy, the list of kept copies (the index of the
    // copy picked).
    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> ask;
    std::function<bool(const QString&)> askNoDefault;
    std::function<std::optional<std::size_t>(const std::vector<KeptCopy>&)> pickKeptCopy;

    // The levels (0..99, in order) that differ from what "Levels.dat" holds: the keeper of the
    // recovery copy, which knows that, tells them; without one, none is known to be unsaved.
    std::function<std::vector<int>()> unsavedLevels;

    // Asked when the window is about to close (Escape, the desktop): false keeps it open. The
    // keeper of the recovery copy says no while unsaved work is in no copy, unless the designer
    // lets it go.
    std::function<bool()> mayClose;
    // Asked when a Load has read the level file, or a kept copy has been read, before it
    // replaces the levels (with their save count): false leaves them as they were. The keeper of
    // the recovery copy sets unsaved work aside first, and says no when it cannot and the
    // designer, asked the question (its %1 the reason), does not let it go.
    std::function<bool(const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                       const QString& question)>
        mayReplaceLevels;

    // Every change of the levels, for undo and redo; its revision tells whether the levels
    // changed.
    const EditHistory& History() const { return history_; }

    // Shows the save count within the control's range without storing what it shows: after a
    // Load (a file of more levels than the control reaches keeps its count) or a restore.
    void ShowLoadedSaveCount();
    // "Levels.dat" as it is now is the file the levels were saved to: a restore found the file
    // its copy was made over, unchanged, so a Save replaces it without asking.
    void RememberLevelFile();

    // What the status line says of the session: the levels with unsaved changes and how the
    // recovery copy stands (from its keeper), and a note that needs no answer (where a copy
    // went); the last Save and Load the window notes itself.
    void ShowSessionStatus(std::vector<int> unsavedLevels, const CopyStanding& copy);
    void ShowNote(const QString& note);

signals:
    // After every tick, complete or not.
    void TickEnded();
    // A Save wrote the first levelCount levels; a Load read the file, replacing the levels in
    // replaced and their save count.
    void LevelsSaved(std::int32_t levelCount);
    void LevelsLoaded(const LevelStore& replaced, std::int32_t replacedLevelsToSave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(const QString& atlasPath);
    void CreatePropertyPanels();
    void CreateTopRow();
    void SetStacking();
    void KeepFocusAway();
    void ConnectHandlers();
    void ShowStep(const std::optional<StepPlace>& place);
    void ChangeLevel(int step);
    void CopyToClipboard(bool cut);
    void PasteFromClipboard(bool atOrigin);
    void ShowEdit(const RegionEdit& edit);
    void ShowClipboardSize();
    void BringBackKeptCopy(const QString& folder, const KeptCopy& copy);
    // Sets the unsaved work aside as a copy of its own in folder before something replaces it;
    // note says where it went. False when it cannot be and the designer keeps it in the editor.
    // Whether the levels may be replaced now (see mayReplaceLevels); aside is the note of where
    // the unsaved work went, empty when none was set aside.
    bool MayReplaceLevels(const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                          const QString& question, QString& aside);
    // Where the mouse points in the picture and on the map, as a cell; false off each (the map
    // gives its nearest cell all the same).
    bool PictureCellAt(int x, int y, int& row, int& column) const;
    bool MapCellAt(int x, int y, int& row, int& column) const;
    void UpdateStatus();
    void PlaceStatusLine();
    // Runs the tick once the event loop has delivered the input that is waiting.
    void TickAfterInput();
    // A change of the cell under the cursor by a panel control, as one step.
    void ChangeCursorCell(const std::function<void()>& change);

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
    // Every change of the levels, for undo and redo, and the keys that ask for them.
    EditHistory history_;
    UndoKeyFilter undoKeys_;
    ChordKeyFilter chordKeys_;
    RegionClipboard clipboard_;
    // A drag in the picture, measured against the picture as it was at the press: the cell and
    // pixel pressed, and whether it selects (Shift) and where (picture or map).
    enum class Drag { None, Picture, PictureSelect, MapSelect };
    Drag drag_ = Drag::None;
    int pressRow_ = 0;
    int pressColumn_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    // Keys are the editor's commands: no control of the window takes a keystroke.
    ControlKeyFilter controlKeys_;
    // "Levels.dat" as this editor last loaded or saved it.
    KnownLevelFile knownFile_;
    // What the status line is made of besides the cursor's cell.
    StatusFacts statusFacts_;
    std::optional<StatusFacts> shownFacts_;  // what the status line was last composed from
};

}  // namespace LevelEditor
