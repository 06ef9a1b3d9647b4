/*
 * Carries out the designer's commands on the level store and the editor state, and keeps three
 * records in step with them: the undo history, the recovery copy of unsaved work and the identity
 * of the level file on disk. Load, bringing back a kept copy and rearranging levels each copy the
 * store first, change it, and then hand both to the history as one step. Results reach the
 * designer as notes and prompts. Start has to run before the recovery copy takes part: until then
 * closing is allowed at once and the work after a tick does nothing.
 */
#include "session/LevelDocument.h"

#include <QDir>
#include <QTime>
#include <algorithm>
#include <memory>
#include <utility>

#include "files/Counted.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "regions/RegionEdits.h"
#include "session/KeptCopies.h"
#include "session/LevelNumbers.h"
#include "session/RegionCommands.h"
#include "session/SaveCountQuestion.h"

namespace LevelEditor {

namespace {

const QString kCannotCreateFile = QStringLiteral("Не удается создать файл... :(");
const QString kCannotOpenFile = QStringLiteral("Файл не удается открыть... :(");
// %1: the level file's name.
const QString kReplaceUnknownFile =
    QStringLiteral("Файл %1 не загружен в редактор (или изменён другой программой). Заменить его?");
const QString kNoKeptCopies =
    QStringLiteral("Ни отложенных правок, ни прежних %1 в этой папке нет");
const QString kCannotBringBack = QStringLiteral("%1 не вернуть: %2.");
const QString kBroughtBack = QStringLiteral("Возвращено из %1: %2 (Ctrl+Z отменяет)");
const QString kBroughtBackSame = QStringLiteral("Возвращено из %1: уровни как были");

// This text and the next two are joined to the description of a rearrangement, so each brings its
// own punctuation or space.
const QString kNothingChanged = QStringLiteral(": он уже был таким, ничего не изменилось");
const QString kSaveCountGrew = QStringLiteral("; теперь сохраняется %1");
const QString kUndoHint = QStringLiteral(" (Ctrl+Z отменяет)");

const QString kNoteSeparator = QStringLiteral(" · ");

QString Now() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

QString LevelsCounted(std::int32_t levelsToSave) {
    return RussianCounted(StoredLevels(levelsToSave), QStringLiteral("уровень"),
                          QStringLiteral("уровня"), QStringLiteral("уровней"));
}

// What was done to the levels a Save or a Load wrote or read, agreeing with their count:
// "Сохранён 1 уровень", "Сохранено 3 уровня".
QString LevelsDone(std::int32_t levelsToSave, const QString& one, const QString& more) {
    // The same word is given for both plural forms: the participle has one plural here, while the
    // noun added by LevelsCounted has two.
    return RussianForm(StoredLevels(levelsToSave), one, more, more) + ' ' +
           LevelsCounted(levelsToSave);
}

// Levels named, the word agreeing with how many: "уровень 3", "уровни 1, 6".
QString LevelsNamed(const std::vector<int>& levels) {
    return RussianListForm(levels.size(), QStringLiteral("уровень"), QStringLiteral("уровни")) +
           ' ' + LevelNumbers(levels);
}

}  // namespace

// The parameter file is moved from at once, so the later members read file_ instead. This needs
// file_ and copyPrompts_ to be declared before copy_, which is built from both.
LevelDocument::LevelDocument(LevelStore& store, EditorState& state, DesignerPrompts& prompts,
                             RegionClipboard& clipboard, RecoveryPace pace, DocumentFile file)
    : store_(store),
      state_(state),
      file_(std::move(file)),
      prompts_(prompts),
      copyPrompts_(prompts),
      clipboard_(clipboard),
      copy_(file_.Folder(), copyPrompts_, pace, WriteFileAtomically, file_.Names()),
      problems_(store, state, history_, prompts, file_),
      onDisk_(QDir(file_.Folder()).filePath(file_.Name())) {}

LoadDone LevelDocument::Start() {
    // Set before the Load below, which would otherwise neither set unsaved work aside nor tell
    // copy_ of the loaded levels, and before UpdateStatus, which returns at once while this is
    // false.
    started_ = true;
    RecoveryState recovered = Work().state;
    const bool restored = copy_.Start(store_, recovered, history_.Revision());
    if (restored) {
        state_.levelsToSave = recovered.levelsToSave;
        state_.currentLevel = recovered.level;
        state_.cursorX = recovered.cursorColumn;
        state_.cursorY = recovered.cursorRow;
        state_.zoom = recovered.zoom;
        // The copy keeps no view: the picture comes back with the cursor in its middle.
        state_.view = CentredView(state_.cursorY, state_.cursorX);
        // Otherwise knownFile_ is left as it is, so a Save over a level file that was never loaded
        // still asks first.
        if (copy_.RestoredOverLevelFile()) {
            knownFile_.Remember(file_.LevelFilePath());
        }
    }
    problems_.Forget();
    problems_.ReadRules();
    // The editor was opened with its level file, or a merge stopped on cells in conflict in it
    // (the designer has come to decide them): the file is loaded, unless unsaved work of it
    // came back instead.
    LoadDone load;
    // Load reads the conflicts itself, so they are read here only when there is no Load.
    if (!restored && (file_.Opened() || problems_.ConflictsFileThere())) {
        load = Load();
    } else if (const QString found = problems_.ReadConflicts(); !found.isEmpty()) {
        prompts_.Note(found);
    }
    UpdateStatus(true);
    return load;
}

void LevelDocument::AfterTick() {
    if (!started_) {
        return;
    }
    // The copy goes first, so that the status shows the standing it reached in this tick.
    copy_.AfterTick(Work());
    UpdateStatus(false);
}

bool LevelDocument::MayClose() {
    if (!started_) {
        return true;
    }
    const Result kept = KeepNow();
    // A copy that was kept lets the editor close without a question; only a failure puts the
    // decision to the designer.
    return kept || prompts_.AskNoDefault(kCloseWithoutCopy.arg(kept.Message()));
}

Result LevelDocument::KeepNow() {
    return started_ ? copy_.KeepNow(Work()) : Result();
}

Result LevelDocument::KeepWithoutAsking() {
    return started_ ? copy_.KeepWithoutAsking(Work()) : Result();
}

void LevelDocument::Save() {
    // Ticks go on, also behind the question and the failure message.
    const QString path = file_.LevelFilePath();
    // Asked before anything is changed, so a no leaves the file, the save count and the levels as
    // they were.
    if (!knownFile_.MayReplace(path) &&
        !prompts_.AskNoDefault(kReplaceUnknownFile.arg(file_.Name()))) {
        return;
    }
    // Work on levels after the save count would not be written: the designer may raise the count.
    if (started_) {
        // A no to this question does not stop the Save: it goes on with the count as it stands. A
        // yes raises the count in state_, where the write below takes it from.
        const std::vector<int> past =
            UnsavedPastCount(copy_.UnsavedLevels(Work()), state_.levelsToSave);
        if (!past.empty() && prompts_.Ask(SaveCountQuestion(store_, past, state_.levelsToSave))) {
            state_.levelsToSave = SaveCountCovering(past);
        }
    }
    // The file it replaces is kept, so that a Save made by mistake loses nothing; a file that
    // cannot be kept is not replaced.
    QString backup;
    const Result saved = SaveLevelFileKeepingBackup(path, store_, state_.levelsToSave, backup);
    // A failed Save returns before knownFile_ and copy_ are told, so neither takes the levels as
    // written.
    if (!saved) {
        prompts_.Warn(saved.Message());
        prompts_.Note(QStringLiteral("Не сохранено (%1) в %2").arg(saved.Message(), Now()));
        prompts_.Tell(kCannotCreateFile);
        return;
    }
    // Writing changes the file's identity. Without this the next Save would take the editor's own
    // file for one changed by another program, and ask.
    knownFile_.Remember(path);
    const QString conflicts = problems_.KeepConflictsFile();
    prompts_.Note(
        QStringLiteral("%1 в %2").arg(LevelsDone(state_.levelsToSave, QStringLiteral("Сохранён"),
                                                 QStringLiteral("Сохранено")),
                                      Now()) +
        (conflicts.isEmpty() ? QString() : kNoteSeparator + conflicts));
    if (started_) {
        copy_.AfterSave(Work(), state_.levelsToSave);
        // Forced, because a Save records no step: the revision alone would not show that the
        // unsaved levels have changed.
        UpdateStatus(true);
    }
}

LoadDone LevelDocument::Load() {
    // What the Load replaces stays in the history, so that a Load clicked by mistake can be
    // undone.
    const auto before = std::make_unique<LevelStore>(store_);
    const std::int32_t levelsToSaveBefore = state_.levelsToSave;
    // The file is read straight into store_, so the copy above must come first: it serves both the
    // way back and the undo step.
    const LoadResult result = LoadLevelFile(file_.LevelFilePath(), store_);
    if (result.outcome == LoadOutcome::Refused) {
        // As a failed Save does, the Load says why, not only that it failed.
        prompts_.Warn(result.problem);
        prompts_.Note(QStringLiteral("Не загружено (%1) в %2").arg(result.problem, Now()));
        prompts_.Tell(kCannotOpenFile);
        return {};
    }
    // Unsaved work it replaces is set aside first; when it cannot be, the designer decides.
    QString aside;
    // Gets the copy and the old save count, because store_ already holds the levels from the file.
    if (!MayReplaceLevels(*before, levelsToSaveBefore, Replacement::Load, aside)) {
        // Only the store has to go back: the save count, knownFile_ and the history are not
        // touched until the designer has agreed.
        store_ = *before;
        prompts_.Note(QStringLiteral("Не загружено в %1").arg(Now()));
        return {};
    }
    state_.levelsToSave = result.levelsToSave;
    knownFile_.Remember(file_.LevelFilePath());
    history_.RecordStoreChange(*before, levelsToSaveBefore, store_, state_.levelsToSave);
    problems_.ReadRules();
    const QString conflicts = problems_.ReadConflicts();
    prompts_.Note(
        aside +
        QStringLiteral("%1 в %2").arg(LevelsDone(state_.levelsToSave, QStringLiteral("Загружен"),
                                                 QStringLiteral("Загружено")),
                                      Now()) +
        (conflicts.isEmpty() ? QString() : kNoteSeparator + conflicts));
    if (started_) {
        copy_.AfterLoad(Work());
        UpdateStatus(true);
    }
    // A request to close is only passed on to the caller; the levels are loaded all the same.
    return {true, result.closeRequested};
}

void LevelDocument::ChooseKeptCopy() {
    const std::vector<KeptCopy> copies = ListKeptCopies(file_.Folder(), file_.Names(), store_);
    if (copies.empty()) {
        prompts_.Note(kNoKeptCopies.arg(file_.Name()));
        return;
    }
    // The pick is an index into this very list, so the list must not be read or sorted again in
    // between.
    if (const std::optional<std::size_t> picked = prompts_.PickKeptCopy(copies)) {
        BringBackKeptCopy(copies[*picked]);
    }
}

void LevelDocument::BringBackKeptCopy(const KeptCopy& kept) {
    const QString name = QDir(file_.Folder()).relativeFilePath(kept.path);
    // Read before anything is set aside: setting aside may remove the oldest copy, this one.
    const auto incoming = std::make_unique<LevelStore>();
    // Filled with the present state first, because a backup supplies only a save count. Level,
    // cursor and zoom then keep their present values when they are assigned below.
    RecoveryState read = Work().state;
    if (const Result readable = ReadKeptCopy(kept, *incoming, read); !readable) {
        prompts_.Tell(kCannotBringBack.arg(name, readable.Message()));
        return;
    }
    const auto before = std::make_unique<LevelStore>(store_);
    const std::int32_t levelsToSaveBefore = state_.levelsToSave;
    QString aside;
    // Unlike in Load, store_ is still untouched here, since the copy was read into a store of its
    // own, so a no has nothing to put back.
    if (!MayReplaceLevels(*before, levelsToSaveBefore, Replacement::KeptCopy, aside)) {
        return;
    }
    // The list in kept was made before the designer picked, so the differences are taken again
    // from the two stores at hand. They serve the note only; the history finds its own.
    std::vector<int> changed;
    for (int level = 0; level < kLevelCount; ++level) {
        if (!SameLevel(*before, *incoming, level)) {
            changed.push_back(level);
        }
    }
    store_ = *incoming;
    state_.levelsToSave = read.levelsToSave;
    // The selection holds cells of the current level, so it ends before another level can take
    // that place.
    EndSelection();
    state_.currentLevel = read.level;
    state_.cursorX = read.cursorColumn;
    state_.cursorY = read.cursorRow;
    state_.zoom = read.zoom;
    state_.view = CentredView(state_.cursorY, state_.cursorX);
    // One step, as a Load is; the level file is not read, so what differs from it stays unsaved.
    history_.RecordStoreChange(*before, levelsToSaveBefore, store_, state_.levelsToSave);
    prompts_.Note(aside + (changed.empty() ? kBroughtBackSame.arg(name)
                                           : kBroughtBack.arg(name, LevelsNamed(changed))));
    UpdateStatus(true);
}

bool LevelDocument::MayReplaceLevels(const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                                     Replacement by, QString& aside) {
    if (!started_) {
        return true;
    }
    // Work describes store_, which during a Load already holds the new levels, so the replaced
    // store and its save count are put in their place. The revisions still fit the replaced
    // levels, because the callers record the change in the history only after this returns.
    SessionWork work = Work();
    work.state.levelsToSave = replacedLevelsToSave;
    // Cleared so that a note left from earlier is not taken for one about this replacement.
    copyPrompts_.lastNote.clear();
    if (!copy_.BeforeLoad({replaced, work.state, work.revision, work.levelRevisions}, by)) {
        return false;
    }
    if (!copyPrompts_.lastNote.isEmpty()) {
        // The callers put this in front of their own note, hence the full stop and space. They
        // pass it in empty, and it stays so when nothing was noted.
        aside = copyPrompts_.lastNote + QStringLiteral(". ");
    }
    return true;
}

QString LevelDocument::ArrangeLevels(const LevelSources& sources, const QString& what) {
    const auto before = std::make_unique<LevelStore>(store_);
    const std::int32_t levelsToSaveBefore = state_.levelsToSave;
    // Reads from the copy and writes to store_. Within a single store, exchanging two levels would
    // overwrite the first before it had been read, and both would end up the same.
    RearrangeLevels(*before, sources, store_);
    state_.levelsToSave = SaveCountAfter(sources, levelsToSaveBefore);
    QString note = what + kNothingChanged;
    // The history decides whether anything changed, so the note offers Ctrl+Z only when there is a
    // step to undo.
    if (history_.RecordStoreChange(*before, levelsToSaveBefore, store_, state_.levelsToSave)) {
        note = what +
               (state_.levelsToSave == levelsToSaveBefore
                    ? QString()
                    : kSaveCountGrew.arg(LevelsCounted(state_.levelsToSave))) +
               kUndoHint;
        UpdateStatus(true);
    }
    prompts_.Note(note);
    return note;
}

void LevelDocument::Undo() {
    // The save count goes in by reference, since a step may hold one and exchange it. The status
    // is not refreshed here: an undo raises the revision, which AfterTick notices.
    ShowStep(history_.Undo(store_, state_.levelsToSave));
}

void LevelDocument::Redo() {
    ShowStep(history_.Redo(store_, state_.levelsToSave));
}

void LevelDocument::ShowStep(const std::optional<StepPlace>& place) {
    if (!place) {
        return;
    }
    // A step on the level already shown leaves the selection alone.
    if (state_.currentLevel != place->level) {
        EndSelection();
    }
    state_.currentLevel = place->level;
    // Without a cell, the row and column of the place are mere zeros, so the cursor stays where it
    // is.
    if (place->hasCell) {
        // A changed cell may lie where the cursor cannot stand; the cursor then goes to the
        // nearest position it may take.
        state_.cursorX = std::clamp(place->column, kCursorMinX, kCursorMaxX);
        state_.cursorY = std::clamp(place->row, kCursorMinY, kCursorMaxY);
    }
}

void LevelDocument::Copy() {
    const Region region = CopySelection();
    clipboard_.Put(region);
    prompts_.Note(QStringLiteral("Скопировано %1 × %2").arg(region.width).arg(region.height));
}

void LevelDocument::Cut() {
    const Region region = CopySelection();
    // The region must be copied before the reset below, or the clipboard would get the cells as
    // the reset leaves them.
    clipboard_.Put(region);
    // The qualifier is needed: inside the class the bare name finds the member ResetSelection,
    // which takes no arguments.
    NoteEdit(LevelEditor::ResetSelection(history_));
    prompts_.Note(QStringLiteral("Вырезано %1 × %2").arg(region.width).arg(region.height));
}

void LevelDocument::Paste() {
    PasteFromClipboard(false);
}

void LevelDocument::PasteAtOrigin() {
    PasteFromClipboard(true);
}

void LevelDocument::PasteFromClipboard(bool atOrigin) {
    Region region;
    if (const Result taken = clipboard_.Take(region); !taken) {
        prompts_.Note(QStringLiteral("Не вставлено: %1").arg(taken.Message()));
        return;
    }
    // Comes after the clipboard has given its region, so a paste that fails there leaves the
    // selection as it was.
    EndSelection();
    const RegionEdit edit =
        atOrigin ? LevelEditor::PasteAtOrigin(history_, region) : PasteAtCursor(history_, region);
    // The plain note is for a paste that landed whole. One that was refused or reached past the
    // grid is described by NoteEdit.
    if (!edit.Refused() && edit.outsideCells == 0) {
        prompts_.Note(QStringLiteral("Вставлено %1 × %2").arg(region.width).arg(region.height));
        return;
    }
    NoteEdit(edit);
}

void LevelDocument::ResetSelection() {
    NoteEdit(LevelEditor::ResetSelection(history_));
}

void LevelDocument::NoteEdit(const RegionEdit& edit) {
    if (const QString note = RegionEditNote(edit); !note.isEmpty()) {
        prompts_.Note(note);
    }
}

void LevelDocument::ClipboardChanged() {
    // PasteTarget works from these two numbers and shows no target when either is zero or less.
    const QSize size = clipboard_.RegionSize();
    state_.clipboardWidth = size.width();
    state_.clipboardHeight = size.height();
}

void LevelDocument::UpdateStatus(bool now) {
    if (!started_) {
        return;
    }
    constexpr qint64 kQuietMilliseconds = 500;
    const std::uint64_t revision = history_.Revision();
    const CopyStanding standing = copy_.Standing();
    // Edits alone refresh the status at most twice a second. After an update at 0 ms, edits at 100
    // and 300 ms are passed over, and the first call from 500 ms on takes in both. A changed
    // standing of the copy, or now, does not wait. The timer is checked first because one that was
    // never started has no elapsed time.
    const bool due = revision != statusRevision_ &&
                     (!sinceStatus_.isValid() || sinceStatus_.elapsed() >= kQuietMilliseconds);
    if (!now && !due && standing == status_.copy) {
        return;
    }
    // Noted only when the status is really updated, so a change passed over stays due in later
    // calls.
    statusRevision_ = revision;
    sinceStatus_.start();
    status_ = {true, copy_.UnsavedLevels(Work()), standing};
}

std::vector<int> LevelDocument::UnsavedLevels() {
    // Worked out afresh, while status_ may lag behind the latest edits.
    return copy_.UnsavedLevels(Work());
}

ProblemCounts LevelDocument::Problems() {
    return problems_.Counts();
}

void LevelDocument::NextProblem() {
    problems_.Step(true);
}

void LevelDocument::PreviousProblem() {
    problems_.Step(false);
}

void LevelDocument::KeepOurs() {
    problems_.KeepOurs();
}

void LevelDocument::TakeTheirs() {
    problems_.TakeTheirs();
}

SessionWork LevelDocument::Work() const {
    // The fields are filled by position, so their order must match the declarations: the column
    // comes before the row. The last one points into history_, so it must not be used after the
    // document is gone.
    return {
        store_,
        {state_.levelsToSave, state_.currentLevel, state_.cursorX, state_.cursorY, {}, state_.zoom},
        history_.Revision(),
        &history_.LevelRevisions()};
}

}  // namespace LevelEditor
