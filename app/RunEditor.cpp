#include "app/RunEditor.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include "app/EditorApplication.h"
#include "app/RecoveryKeeper.h"
#include "app/SpriteImage.h"
#include "app/TFGame.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/MessageBox.h"
#include "platform/SdlSoundPlayer.h"
#include "platform/TerminationSignals.h"

namespace LevelEditor {

int RunEditor(EditorApplication& application, const QString& atlasPath) {
    KeyboardStateFilter keys;
    application.installEventFilter(&keys);
    SdlSoundPlayer sound;
    TFGame window(keys, sound, QGuiApplication::primaryScreen()->geometry().size(), atlasPath);
    if (!window.ImSprite->Problem().isEmpty()) {
        QTextStream(stderr) << "editor: " << window.ImSprite->Problem() << Qt::endl;
        ShowMessage(nullptr, kCannotLoadPictures);
        return 0;
    }
    // The copy of unsaved work is offered before the first tick and kept while the editor
    // runs, in the working folder, beside "Levels.dat".
    window.Timer_Game->stop();
    RecoveryKeeper keeper(window, QDir::currentPath());
    keeper.Start();
    window.Timer_Game->start();
    // Whatever ends the editor, what is not saved is kept first.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, &keeper, [&keeper] {
        keeper.KeepNow();
        QCoreApplication::exit(0);
    });
    application.afterException = [&keeper] { keeper.KeepNow(); };
    const auto forgetKeeper = qScopeGuard([&application] { application.afterException = {}; });
    window.show();
    return application.exec();
}

}  // namespace LevelEditor
