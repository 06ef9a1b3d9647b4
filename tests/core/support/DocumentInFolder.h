#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "level/LevelStore.h"
#include "session/EditorState.h"
#include "session/LevelDocument.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingPrompts.h"

namespace LevelEditor {

// The document over the program's store and state, reset, working in a temporary folder of its
// own (the working folder while it lives), with the prompts recorded and a clipboard in memory;
// its session is not started unless a test says.
class DocumentInFolder {
protected:
    DocumentInFolder() {
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        ResetLevelStore();
        editorState = EditorState{};
        document_ = std::make_unique<LevelDocument>(levelStore, editorState, prompts_, clipboard_);
    }
    ~DocumentInFolder() {
        document_.reset();
        QDir::setCurrent(previousFolder_);
    }

    QTemporaryDir folder_;
    QString previousFolder_;
    RecordingPrompts prompts_;
    MemoryClipboard clipboard_;
    std::unique_ptr<LevelDocument> document_;
};

}  // namespace LevelEditor
