#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace LevelEditor {

// The title the desktop shows the editor under (the application's display name), after the
// name of the file the editor was opened with when there is one.
inline const QString kEditorTitle = QStringLiteral("Редактор v1.0");

// The application object. An exception that escapes an event handler or a tick is shown in a
// message box and the application goes on with the next event, instead of ending. The box is
// shown while the failed event is still being delivered, so an exception from a tick stops
// the ticks until the box is closed: Qt does not fire a timer again while its previous event
// is still running. (That is the safer way: a failing tick does not fail again behind its own
// message.) While a box is open, further exceptions, say from a button, are not shown, so that
// boxes do not pile up one inside the other.
class EditorApplication : public QApplication {
    Q_OBJECT

public:
    EditorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of a caught exception; a message box unless a test replaces it.
    std::function<void(const QString&)> showException;
    // Runs before the message of an exception is shown, when set: whatever failed, the
    // designer's work is put in safety first.
    std::function<void()> afterException;

    // Whether the message of an exception is up (its box runs the event loop meanwhile).
    bool ShowingException() const { return showingException_; }

private:
    bool showingException_ = false;
};

// The message of whatever is being thrown right now: what() of a standard exception, empty
// for anything else. Call it only inside a catch block.
QString CurrentExceptionMessage();

}  // namespace LevelEditor
