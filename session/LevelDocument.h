#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/Result.h"
#include "level/LevelSources.h"
#include "level/LevelStore.h"
#include "session/ConflictsFormat.h"
#include "session/DesignerPrompts.h"
#include "session/DocumentFile.h"
#include "session/DocumentProblems.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "session/KnownLevelFile.h"
#include "session/LevelFileOnDisk.h"
#include "session/RecoveryCopy.h"
#include "session/RegionClipboard.h"

namespace LevelEditor {

struct RegionEdit;

// What the status line says of the session: the levels with unsaved changes (0..99, in order)
// and how the recovery copy stands; known once the session has started.
struct SessionStatus {
    bool known = false;
    std::vector<int> unsavedLevels;
    CopyStanding copy;

    friend bool operator==(const SessionStatus&, const SessionStatus&) = default;
};

// What a Load did, for the window: whether the levels were replaced, and whether the file asks
// the editor to close.
struct LoadDone {
    bool loaded = false;
    bool closeRequested = false;
};

// The levels being edited, as one document: the store and the editor state it is edited with,
// the undo history, its level file (DocumentFile.h: "Levels.dat" of the working folder, or the
// file the editor was opened with) as this editor last loaded or saved it, and the recovery
// copy of the unsaved work beside that file. Everything that changes the levels as a whole
// (Save, Load, undo and redo, the regions on the clipboard, a kept copy brought back) goes
// through here, and so does everything that asks the designer (through the prompts).
//
// The session of the recovery copy begins with Start: before it (a window made for a test) no
// copy is kept, no lock taken, and no level is known to be unsaved.
class LevelDocument {
public:
    // store and state are the ones the editor shows (the program's one store and state); pace:
    // how far the recovery copy may fall behind; it and the copies to bring back are kept
    // beside file, the level file that Save writes and Load reads ("Levels.dat" of the working
    // folder unless the editor was opened with another).
    LevelDocument(LevelStore& store, EditorState& state, DesignerPrompts& prompts,
                  RegionClipboard& clipboard, RecoveryPace pace = {}, DocumentFile file = {});
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    // Before the first tick: takes the lock of the level file's copy and offers a copy found
    // there; a restored copy brings back the save count, the level shown and the cursor.
    // Otherwise the level file is loaded when the editor was opened with it, or when a merge
    // left cells in conflict in it (a conflicts file beside it), which may ask the editor to
    // close.
    LoadDone Start();
    // After every tick: the copy falls due, the status follows the levels.
    void AfterTick();
    // Whether the editor may close: the copy is kept, or the designer lets the work go without.
    bool MayClose();
    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception. Fails, saying why, when unsaved work is in no copy.
    Result KeepNow();
    // The same for the ways out that cannot ask (signals, the display gone): work that no copy
    // here can hold is set aside as a copy of its own.
    Result KeepWithoutAsking();
    // Lets the folder's lock go: the program is ending without its destructors.
    void ReleaseLock() { copy_.ReleaseLock(); }
    // Waits until a background write of the copy under way has finished.
    void WaitUntilWritten() { copy_.WaitUntilWritten(); }
    bool KeepsCopy() const { return copy_.KeepsCopy(); }

    // "Сохранить": writes the first levels (as many as the save count says, which the designer
    // may raise to cover unsaved levels after it) to the level file, keeping the file it
    // replaces.
    void Save();
    // "Загрузить": reads the level file in place of the levels, as one undo step, after the
    // unsaved work it replaces was set aside. The caller keeps ticks from seeing it half done.
    LoadDone Load();
    // Ctrl+Shift+O: the copies the folder keeps of the level file (set aside, backups) listed for
    // the designer to pick one, which comes in as unsaved work in one undo step, as a Load does.
    void ChooseKeptCopy();

    // Whole levels rearranged as sources says (LevelSources.h), as one undo step: moved,
    // copied, inserted or reset on the board of levels. The save count grows so that no saved
    // level falls past it; what was done is noted, after what; the level shown stays. Gives
    // the note.
    QString ArrangeLevels(const LevelSources& sources, const QString& what);

    // Undo and redo of the last step: the step's level and first changed cell are shown.
    void Undo();
    void Redo();

    // The selection (or the cursor's cell) on the clipboard, and, for a cut, reset.
    void Copy();
    void Cut();
    // The clipboard's region with its top-left cell at the cursor, or where it was copied from.
    void Paste();
    void PasteAtOrigin();
    // Delete: the selected cells (or the cursor's) back to the reset cell.
    void ResetSelection();
    // The clipboard changed: the size of the region on it is shown, and where it would land.
    void ClipboardChanged();

    // A change of the cursor's cell by a control (a panel button, the speed, a direction), as
    // one step of its own.
    template <typename Change>
    void ChangeCursorCell(Change change) {
        history_.RecordOneChange(store_, state_.currentLevel, state_.cursorY, state_.cursorX,
                                 change);
    }

    // The design problems and the merge's conflicts. The rules ("levels.rules") and the
    // conflicts ("Levels.conflicts") beside the level file ("Levels.dat"; named after it,
    // LevelFileNames.h) are read at Start and at every Load;
    // a Save writes the conflicts still open back, and removes the file once none is.
    // Without a format (a window made for a test) no conflicts file is read or written.
    void SetConflictsFormat(const ConflictsFormat* format) { problems_.SetConflictsFormat(format); }
    // The problems as they stand, checked again for the levels that changed since.
    ProblemCounts Problems();
    // The design problems and open conflicts of each level (0..99).
    std::array<int, kLevelCount> ProblemsPerLevel() { return problems_.CountsPerLevel(); }
    // How the levels stand against the level file on disk now (read afresh).
    LevelFileDifferences DifferencesFromLevelFile() { return onDisk_.Differences(store_); }
    // The levels with unsaved changes (0..99, in order), as they stand now.
    std::vector<int> UnsavedLevels();
    // F8 and Shift+F8: the next or the previous open conflict (all of them first) or design
    // problem: its level shown, the cursor on its cell, and what it is said.
    void NextProblem();
    void PreviousProblem();
    // Ctrl+1 and Ctrl+2 at a conflict (the cursor's cell, or the conflict F8 showed last while
    // the cursor stays where it put it): ours kept, or theirs taken, the whole cell, in one step;
    // what was done is said with the problems.
    void KeepOurs();
    void TakeTheirs();

    // The level file the document works on.
    const DocumentFile& File() const { return file_; }
    EditHistory& History() { return history_; }
    const EditHistory& History() const { return history_; }
    const SessionStatus& Status() const { return status_; }

private:
    SessionWork Work() const;
    // The status after a change of the levels: when the copy's standing changed, and otherwise
    // at most twice a second while the levels change (looking at them costs).
    void UpdateStatus(bool now);
    void ShowStep(const std::optional<StepPlace>& place);
    // Asks the recovery copy before the levels are replaced by others (replaced: what they
    // were): the unsaved work is set aside, or the designer decides. aside gets the note of where
    // it went, to lead the note of what replaced it.
    bool MayReplaceLevels(const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                          Replacement by, QString& aside);
    void BringBackKeptCopy(const KeptCopy& kept);
    void PasteFromClipboard(bool atOrigin);
    void NoteEdit(const RegionEdit& edit);

    // The designer's prompts as the recovery copy speaks through them, remembering its last
    // note: where it set unsaved work aside leads the note of what replaced that work.
    class CopyPrompts : public DesignerPrompts {
    public:
        explicit CopyPrompts(DesignerPrompts& prompts) : prompts_(prompts) {}
        void Tell(const QString& message) override { prompts_.Tell(message); }
        bool Ask(const QString& question) override { return prompts_.Ask(question); }
        bool AskNoDefault(const QString& question) override {
            return prompts_.AskNoDefault(question);
        }
        void Note(const QString& note) override {
            lastNote = note;
            prompts_.Note(note);
        }
        std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies) override {
            return prompts_.PickKeptCopy(copies);
        }
        void Warn(const QString& text) override { prompts_.Warn(text); }

        QString lastNote;

    private:
        DesignerPrompts& prompts_;
    };

    LevelStore& store_;
    EditorState& state_;
    DocumentFile file_;
    DesignerPrompts& prompts_;
    CopyPrompts copyPrompts_;
    RegionClipboard& clipboard_;
    EditHistory history_;
    // The level file as this editor last loaded or saved it.
    KnownLevelFile knownFile_;
    RecoveryCopy copy_;
    bool started_ = false;
    SessionStatus status_;
    std::uint64_t statusRevision_ = 0;
    QElapsedTimer sinceStatus_;
    DocumentProblems problems_;
    // The level file as it is on disk, for the board's marks of the levels that differ from it.
    LevelFileOnDisk onDisk_;
};

}  // namespace LevelEditor
