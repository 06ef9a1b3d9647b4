#include "app/RecoveryKeeper.h"

#include "app/TFGame.h"
#include "level/LevelStore.h"
#include "platform/MessageBox.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"

namespace LevelEditor {

RecoveryKeeper::RecoveryKeeper(TFGame& window, const QString& folder, QObject* parent)
    : QObject(parent),
      ask([](const QString& question) { return AskYesNo(nullptr, question); }),
      tell([](const QString& text) { ShowMessage(nullptr, text); }),
      window_(window),
      copy_(folder) {
    copy_.ask = [this](const QString& question) { return ask(question); };
    copy_.tell = [this](const QString& text) { tell(text); };
    connect(&window_, &TFGame::TickEnded, this,
            [this] { copy_.AfterTick(levelStore, editorState.levelsToSave, Revision()); });
    connect(&window_, &TFGame::LevelsSaved, this, [this](std::int32_t levelCount) {
        copy_.AfterSave(levelStore, levelCount, Revision());
    });
    connect(&window_, &TFGame::LevelsLoaded, this,
            [this] { copy_.AfterLoad(levelStore, Revision()); });
    connect(&window_, &TFGame::Closing, this, &RecoveryKeeper::KeepNow);
}

void RecoveryKeeper::Start() {
    if (copy_.Start(levelStore, editorState.levelsToSave, Revision())) {
        window_.ShowLoadedSaveCount();
    }
}

void RecoveryKeeper::KeepNow() {
    copy_.KeepNow(levelStore, editorState.levelsToSave, Revision());
}

std::uint64_t RecoveryKeeper::Revision() const {
    return window_.History().Revision();
}

}  // namespace LevelEditor
