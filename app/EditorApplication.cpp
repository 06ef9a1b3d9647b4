#include "app/EditorApplication.h"

#include <QScopedValueRollback>
#include <exception>

#include "platform/MessageBox.h"

namespace LevelEditor {

EditorApplication::EditorApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      showException([](const QString& text) { ShowMessage(activeWindow(), text); }) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!showingException_) {
            const QScopedValueRollback<bool> showing(showingException_, true);
            const QString message = CurrentExceptionMessage();
            // The work is put in safety first: the designer may take a while to close the box,
            // and whatever failed may end the program meanwhile.
            if (afterException) {
                afterException();
            }
            showException(message);
        }
    }
    return false;
}

QString CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return QString::fromLocal8Bit(exception.what());
    } catch (...) {
        return QString();
    }
}

}  // namespace LevelEditor
