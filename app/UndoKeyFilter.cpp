#include "app/UndoKeyFilter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/CommandKeyOfEvent.h"

namespace LevelEditor {

UndoKey UndoKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (LatinLetterOf(event) != 'Z') {
        return UndoKey::None;
    }
    if (modifiers == Qt::ControlModifier) {
        return UndoKey::Undo;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return UndoKey::Redo;
    }
    return UndoKey::None;
}

UndoKeyFilter::UndoKeyFilter(QObject* parent) : QObject(parent) {}

bool UndoKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key pressed while a message or a question is up is that box's.
    if (event->type() != QEvent::KeyPress || QGuiApplication::modalWindow() != nullptr) {
        return false;
    }
    const UndoKey undoKey = UndoKeyOf(*static_cast<QKeyEvent*>(event));
    if (undoKey == UndoKey::None) {
        return false;
    }
    // A keystroke reaches the window first and is then passed on to the focused control: it
    // acts at the window, and no control gets it (a text field would undo its own text).
    if (qobject_cast<QWindow*>(watched) == nullptr) {
        return true;
    }
    if (undoKey == UndoKey::Undo) {
        emit UndoPressed();
    } else {
        emit RedoPressed();
    }
    return true;
}

}  // namespace LevelEditor
