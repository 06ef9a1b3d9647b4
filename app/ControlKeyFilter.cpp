#include "app/ControlKeyFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace LevelEditor {

ControlKeyFilter::ControlKeyFilter(QWidget* window) : window_(window) {}

ControlKeyFilter::~ControlKeyFilter() {
    qApp->removeEventFilter(this);
}

bool ControlKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
    }
    // A keystroke reaches the window's QWindow first, then its focus widget: the second is
    // the control's, and it is held back.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == window_;
}

}  // namespace LevelEditor
