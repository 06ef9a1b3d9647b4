#include "app/QueuedInputFirst.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace LevelEditor {

namespace {

// The mouse events that make something happen: a button going down or up, a drag, a turn of the
// wheel (which zooms around the pointer).
bool ActsOnTheEditor(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::MouseMove:
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        default:
            return false;
    }
}

}  // namespace

QueuedInputFirst::QueuedInputFirst(QWidget* window, std::function<void()> applyQueued,
                                   QObject* parent)
    : QObject(parent), window_(window), applyQueued_(std::move(applyQueued)) {}

bool QueuedInputFirst::eventFilter(QObject* watched, QEvent* event) {
    // A mouse event goes to a widget (the window's own QWindow sees it first, but the widget's
    // copy is the one that acts).
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!applying_ && widget != nullptr && ActsOnTheEditor(*event) &&
        (widget == window_ || window_->isAncestorOf(widget))) {
        const QScopedValueRollback guard(applying_, true);
        applyQueued_();
    }
    return false;
}

}  // namespace LevelEditor
