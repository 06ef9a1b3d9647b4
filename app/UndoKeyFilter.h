#pragma once

#include <QObject>

class QKeyEvent;

namespace LevelEditor {

// Ctrl+Z asks to undo and Ctrl+Shift+Z to redo, whichever control has the focus: the
// keystroke is taken where it reaches the window, before any control sees it, so a focused
// spin edit does not undo its own text instead. Held, they repeat as keys do. Install it on
// the application: qApp->installEventFilter(&filter).
class UndoKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit UndoKeyFilter(QObject* parent = nullptr);

signals:
    void UndoPressed();
    void RedoPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Whether a key event is Ctrl+Z (undo) or Ctrl+Shift+Z (redo); under a layout whose letters
// are not Latin, the key in the place of Z counts.
enum class UndoKey { None, Undo, Redo };
UndoKey UndoKeyOf(const QKeyEvent& event);

}  // namespace LevelEditor
