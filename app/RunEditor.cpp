#include "app/RunEditor.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>

#include "app/SpriteImage.h"
#include "app/TFGame.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/MessageBox.h"
#include "platform/SdlSoundPlayer.h"

namespace LevelEditor {

int RunEditor(QApplication& application, const QString& atlasPath) {
    KeyboardStateFilter keys;
    application.installEventFilter(&keys);
    SdlSoundPlayer sound;
    TFGame window(keys, sound, QGuiApplication::primaryScreen()->geometry().size(), atlasPath);
    if (!window.ImSprite->Problem().isEmpty()) {
        QTextStream(stderr) << "editor: " << window.ImSprite->Problem() << Qt::endl;
        ShowMessage(nullptr, kCannotLoadPictures);
        return 0;
    }
    window.show();
    return application.exec();
}

}  // namespace LevelEditor
