#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace LevelEditor {

// Keeps the designer's input in the order it was made. Key presses wait for the next tick to act
// (a press that came while the editor was busy, a sound playing, waits behind it), but a click
// on a control acts the moment Qt delivers it, and could overtake them: a Save clicked right
// after a tile key would save without the tile. So before any mouse button goes down or up on
// the window or one of its controls, and before a drag moves, the presses waiting are applied
// (applyQueued). Install it on the application: qApp->installEventFilter(&filter).
class QueuedInputFirst : public QObject {
    Q_OBJECT

public:
    QueuedInputFirst(QWidget* window, std::function<void()> applyQueued, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> applyQueued_;
    // Applying the presses plays their sounds; nothing is applied twice over.
    bool applying_ = false;
};

}  // namespace LevelEditor
