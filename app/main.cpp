#include <QGuiApplication>

#include "app/EditorApplication.h"
#include "app/RunEditor.h"
#include "platform/MessageBox.h"
#include "render/SpriteAtlas.h"

using namespace LevelEditor;

// The editor reads no command line; the arguments only reach Qt.
int main(int argc, char** argv) {
    EditorApplication application(argc, argv);
    // The desktop shows the program under this title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Редактор v1.0"));
    try {
        RunEditor(application, kBuiltInAtlasPath);
    } catch (...) {
        ShowMessage(nullptr, CurrentExceptionMessage());
    }
    return 0;
}
