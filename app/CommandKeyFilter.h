#pragma once

#include <QObject>

#include "editing/EditorChord.h"
#include "platform/PhysicalKeys.h"

class QKeyEvent;

namespace LevelEditor {

// The chord a key press is, or None. Under a layout whose letters are not Latin, the key in the
// place of the Latin letter counts.
EditorChord ChordOf(const QKeyEvent& event);

// Takes the chords where a keystroke reaches the window, before any control sees it, so that a
// focused spin edit does not undo, page, select or paste its own text instead. Held, only undo,
// redo and the level keys repeat; the others act once per press (a second Ctrl+H would hide the
// map it showed). A key pressed while a message or a question is up is that box's.
class CommandKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit CommandKeyFilter(QObject* parent = nullptr);

signals:
    void ChordPressed(EditorChord chord);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PhysicalKeys physicalKeys_;
};

}  // namespace LevelEditor
