#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include "app/EditorApplication.h"
#include "app/EditorCommandLine.h"
#include "app/RunEditor.h"
#include "platform/MessageBox.h"
#include "render/SpriteAtlas.h"

using namespace LevelEditor;

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Says why the editor does not start: on standard error and, when there is a display, in a
// message box too, since nobody reads standard error of a program started from a menu.
int Refuse(char* program, const QString& why) {
    QTextStream(stderr) << kEditorProgramName << ": " << why << Qt::endl;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        int argc = 1;
        EditorApplication application(argc, &program);
        ShowMessage(nullptr, why);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before the application is made, which needs a display: --help
    // works without one (the manual page is made from it at build time).
    const EditorStart start = ReadEditorCommandLine(ArgumentsOf(argc, argv));
    if (start.action == EditorStart::Action::Print) {
        QTextStream(stdout) << start.text;
        return 0;
    }
    if (start.action == EditorStart::Action::Refuse) {
        return Refuse(argv[0], start.text);
    }
    // A file that is no level file is refused before anything is made beside it (the lock, a
    // copy): the editor would otherwise work on reset levels that a Save would write over it.
    if (!start.file.isEmpty()) {
        if (const Result openable = OpenableLevelFile(start.file); !openable) {
            return Refuse(argv[0], openable.Message());
        }
    }
    if (!start.folder.isEmpty()) {
        if (const Result entered = EnterWorkFolder(start.folder); !entered) {
            return Refuse(argv[0], entered.Message());
        }
    }
    // The file is named from the folder the editor has entered, as the system names it.
    const DocumentFile file =
        start.file.isEmpty()
            ? DocumentFile::InFolder(QDir::currentPath())
            : DocumentFile::Opened(QDir::currentPath(), QFileInfo(start.file).fileName());
    // Every argument has been read: Qt is given none of them.
    int qtArgc = 1;
    EditorApplication application(qtArgc, argv);
    // The desktop shows the program under this title.
    QGuiApplication::setApplicationDisplayName(kEditorTitle);
    try {
        RunEditor(application, kBuiltInAtlasPath, file);
    } catch (...) {
        ShowMessage(nullptr, CurrentExceptionMessage());
    }
    return 0;
}
