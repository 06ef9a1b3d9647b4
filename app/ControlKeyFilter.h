#pragma once

#include <QObject>

class QWidget;

namespace LevelEditor {

// Keys are the editor's commands, read from the keyboard's state in every tick: no control of
// the window takes a keystroke, whichever of them has the focus, so that an arrow key never
// steps a spin edit too and a digit typed is a tile key and nothing else. Keystrokes still reach
// the window itself (where the key state and the undo keys read them) and every other window,
// message boxes among them. The window installs it on the application with its other filters.
class ControlKeyFilter : public QObject {
    Q_OBJECT

public:
    // Keeps keystrokes from the controls of window.
    explicit ControlKeyFilter(QWidget* window);
    ~ControlKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace LevelEditor
