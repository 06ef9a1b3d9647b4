#include "app/RunEditor.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <cstdlib>

#include "app/EditorApplication.h"
#include "app/EditorSettings.h"
#include "app/ShippedData.h"
#include "app/SpriteImage.h"
#include "app/TFGame.h"
#include "platform/KeyRepeat.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/MessageBox.h"
#include "platform/SdlSoundPlayer.h"
#include "platform/TerminationSignals.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

// Writes the copy of unsaved work on a way out that cannot ask, and says on standard error what
// is in no copy.
void KeepOrSay(LevelDocument& document) {
    if (const Result kept = document.KeepWithoutAsking(); !kept) {
        QTextStream(stderr) << "editor: the unsaved work is in no copy: " << kept.Message()
                            << Qt::endl;
    }
}

// The document while the editor runs, for the way out that runs no destructor: Qt's X11
// platform ends the program with exit(1) when the display goes away (the X server ended, the
// connection broke).
LevelDocument* runningDocument = nullptr;

void KeepAtExit() {
    if (runningDocument != nullptr) {
        KeepOrSay(*runningDocument);
        runningDocument->ReleaseLock();
    }
}

}  // namespace

int RunEditor(EditorApplication& application, const QString& atlasPath, const DocumentFile& file) {
    // Outlives the window, which tells it of every zoom.
    EditorSettings settings;
    // The window installs it with its own key filters.
    KeyboardStateFilter keys;
    SdlSoundPlayer sound(ShippedDataFolders(QCoreApplication::applicationDirPath()));
    TFGame window(keys, sound, QGuiApplication::primaryScreen()->geometry().size(), atlasPath, {},
                  file);
    // A held key repeats after the designer's delay, or the desktop's, as in every other program.
    const std::chrono::milliseconds repeatDelay = settings.KeyRepeatDelay().value_or(
        DesktopKeyRepeatDelay().value_or(kDefaultKeyRepeatDelay));
    keys.SetRepeatDelay(repeatDelay);
    window.SetKeyRepeatDelay(repeatDelay);
    if (!window.ImSprite->Problem().isEmpty()) {
        QTextStream(stderr) << "editor: " << window.ImSprite->Problem() << Qt::endl;
        ShowMessage(nullptr, kCannotLoadPictures);
        return 0;
    }
    // The picture opens at the zoom it was last shown at, unless a copy of unsaved work brought
    // back says where the designer was: the copy is offered before the first tick and kept while
    // the editor runs, beside the level file (a file the editor was opened with is loaded then,
    // unless that copy of it is brought back).
    LevelDocument& document = window.Document();
    editorState.zoom = settings.Zoom();
    editorState.stillViewAtEveryZoom = settings.StillViewAtEveryZoom();
    window.Timer_Game->stop();
    window.StartSession();
    window.Timer_Game->start();
    // Every zoom the designer chooses is remembered, and the one shown last when the editor ends.
    QObject::connect(&window, &TFGame::ZoomChanged, &window,
                     [&settings](PictureZoom zoom) { settings.SetZoom(zoom); });
    const auto rememberZoom = qScopeGuard([&settings] { settings.SetZoom(editorState.zoom); });
    // Whatever ends the editor, what is not saved is kept first. Signals cannot ask: the copy is
    // written if it can be, and standard error says what could not be kept.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, &window, [&document] {
        KeepOrSay(document);
        QCoreApplication::exit(0);
    });
    application.afterException = [&document, &window] {
        if (const Result kept = document.KeepNow(); !kept) {
            window.Tell(kCannotKeepCopy + ' ' + kept.Message());
        }
    };
    static const bool keepsAtExit = std::atexit(KeepAtExit) == 0;
    if (!keepsAtExit) {
        QTextStream(stderr) << "editor: the copy cannot be kept if the display goes away"
                            << Qt::endl;
    }
    runningDocument = &document;
    const auto forgetDocument = qScopeGuard([&application] {
        application.afterException = {};
        runningDocument = nullptr;
    });
    window.show();
    return application.exec();
}

}  // namespace LevelEditor
