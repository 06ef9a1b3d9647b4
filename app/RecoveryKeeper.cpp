/*
 * Ties a recovery copy to the editor window: the window's signals and callbacks come in, and the
 * current levels, cursor and revisions go to the copy as a SessionWork. Each tick, Save or Load is
 * passed to the copy first and the status line is brought up to date after it, so the line shows
 * the new standing. Start puts a restored session back into the editor's state.
 */
#include "app/RecoveryKeeper.h"

#include "app/TFGame.h"
#include "level/LevelStore.h"
#include "platform/MessageBox.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"

namespace LevelEditor {

RecoveryKeeper::RecoveryKeeper(TFGame& window, const QString& folder, RecoveryPace pace,
                               QObject* parent)
    : QObject(parent),
      ask([](const QString& question) { return AskYesNo(nullptr, question); }),
      askNoDefault([](const QString& question) { return AskYesNoDefaultNo(nullptr, question); }),
      tell([](const QString& text) { ShowMessage(nullptr, text); }),
      note([&window](const QString& text) { window.ShowNote(text); }),
      window_(window),
      copy_(folder, pace) {
    // Goes through this object's members at the time of the call, so a function put into ask or
    // tell after construction is the one the copy uses.
    copy_.ask = [this](const QString& question) { return ask(question); };
    copy_.askNoDefault = [this](const QString& question) { return askNoDefault(question); };
    copy_.tell = [this](const QString& text) { tell(text); };
    copy_.note = [this](const QString& text) { note(text); };
    connect(&window_, &TFGame::TickEnded, this, [this] {
        copy_.AfterTick(Work());
        ShowStatus(false);
    });
    connect(&window_, &TFGame::LevelsSaved, this, [this](std::int32_t levelCount) {
        copy_.AfterSave(Work(), levelCount);
        ShowStatus(true);
    });
    connect(&window_, &TFGame::LevelsLoaded, this, [this] {
        copy_.AfterLoad(Work());
        ShowStatus(true);
    });
    window_.mayClose = [this] { return MayClose(); };
    window_.unsavedLevels = [this] { return copy_.UnsavedLevels(Work()); };
    window_.mayReplaceLevels = [this](const LevelStore& replaced, std::int32_t replacedLevelsToSave,
                                      const QString& question) {
        // Describes the work being replaced: its levels and save count come from the caller, the
        // cursor and revisions from the present state.
        SessionWork work = Work();
        work.state.levelsToSave = replacedLevelsToSave;
        return copy_.BeforeLoad({replaced, work.state, work.revision, work.levelRevisions},
                                question);
    };
}

// The window's callbacks hold this object and must not outlive it. The window has to be alive
// here.
RecoveryKeeper::~RecoveryKeeper() {
    window_.mayClose = {};
    window_.unsavedLevels = {};
    window_.mayReplaceLevels = {};
}

void RecoveryKeeper::Start() {
    RecoveryState state = Work().state;
    // Start works on a local state, which reaches editorState only when a copy was restored.
    if (copy_.Start(levelStore, state, window_.History().Revision())) {
        editorState.levelsToSave = state.levelsToSave;
        editorState.currentLevel = state.level;
        editorState.cursorX = state.cursorColumn;
        editorState.cursorY = state.cursorRow;
        window_.ShowLoadedSaveCount();
        if (copy_.RestoredOverLevelFile()) {
            window_.RememberLevelFile();
        }
    }
    ShowStatus(true);
}

void RecoveryKeeper::ShowStatus(bool now) {
    constexpr qint64 kQuietMilliseconds = 500;
    const std::uint64_t revision = window_.History().Revision();
    const CopyStanding standing = copy_.Standing();
    // An edit 200 ms after the last showing waits; a later tick shows it once 500 ms have passed.
    // A changed standing does not wait.
    const bool due =
        revision != shownRevision_ &&
        (!sinceStatusShown_.isValid() || sinceStatusShown_.elapsed() >= kQuietMilliseconds);
    if (!now && !due && standing == shownStanding_) {
        return;
    }
    shownRevision_ = revision;
    shownStanding_ = standing;
    sinceStatusShown_.start();
    window_.ShowSessionStatus(copy_.UnsavedLevels(Work()), standing);
}

Result RecoveryKeeper::KeepNow() {
    return copy_.KeepNow(Work());
}

Result RecoveryKeeper::KeepWithoutAsking() {
    return copy_.KeepWithoutAsking(Work());
}

bool RecoveryKeeper::MayClose() {
    const Result kept = KeepNow();
    // The question is asked only when keeping failed, and a "Нет" holds the window open.
    return kept || askNoDefault(kCloseWithoutCopy.arg(kept.Message()));
}

// Holds a pointer into the window's history, so it is built afresh for each call and not stored.
SessionWork RecoveryKeeper::Work() const {
    return {levelStore,
            {editorState.levelsToSave, editorState.currentLevel, editorState.cursorX,
             editorState.cursorY},
            window_.History().Revision(),
            &window_.History().LevelRevisions()};
}

}  // namespace LevelEditor
