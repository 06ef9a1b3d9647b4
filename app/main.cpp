#include <QGuiApplication>
#include <QScreen>

#include "app/EditorApplication.h"
#include "app/SpriteImage.h"
#include "app/TFGame.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/MessageBox.h"
#include "platform/SdlSoundPlayer.h"

using namespace LevelEditor;

namespace {

// Builds the window and runs the editor until the window is closed.
void RunEditor(EditorApplication& application) {
    KeyboardStateFilter keys;
    application.installEventFilter(&keys);
    SdlSoundPlayer sound;
    TFGame window(keys, sound, QGuiApplication::primaryScreen()->geometry().size());
    if (!window.ImSprite->Problem().isEmpty()) {
        ShowMessage(nullptr, window.ImSprite->Problem());
        return;
    }
    window.show();
    application.exec();
}

}  // namespace

// The editor reads no command line; the arguments only reach Qt.
int main(int argc, char** argv) {
    EditorApplication application(argc, argv);
    // The desktop shows the program under this title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Редактор v1.0"));
    try {
        RunEditor(application);
    } catch (...) {
        ShowMessage(nullptr, CurrentExceptionMessage());
    }
    return 0;
}
