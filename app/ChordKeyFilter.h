#pragma once

#include <QObject>

#include "platform/PhysicalKeys.h"

class QKeyEvent;

namespace LevelEditor {

// The chords of the selection, the clipboard, the level and the map. None is a command key of
// the tick (those are polled), and none is used by Escape.
enum class EditorChord {
    None,
    SelectAll,        // Ctrl+A: the whole level
    SelectConnected,  // Ctrl+M: the cursor's code, connected
    SelectCode,       // Ctrl+F: every cell with the cursor's code
    EndSelection,     // Ctrl+Shift+A
    Copy,             // Ctrl+C
    Cut,              // Ctrl+X
    Paste,            // Ctrl+V: the region's top-left cell at the cursor
    PasteAtOrigin,    // Ctrl+Shift+V: where the region was copied from
    Reset,            // Delete: the selected cells, or the cursor's, reset
    PreviousLevel,    // Page Up
    NextLevel,        // Page Down
    TenLevelsBack,    // Ctrl+Page Up
    TenLevelsOn,      // Ctrl+Page Down
    ToggleMap,        // Ctrl+H: hides and shows the overview map
    KeptCopies,       // Ctrl+Shift+O: the copies the folder keeps, to bring one back
};

// The chord a key press is, or None. Under a layout whose letters are not Latin, the key in the
// place of the Latin letter counts.
EditorChord ChordOf(const QKeyEvent& event);

// Takes the chords where a keystroke reaches the window, before any control sees it, so that a
// focused spin edit does not page, select or paste its own text instead. Held, only the level
// keys repeat. Install it on the application: qApp->installEventFilter(&filter).
class ChordKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit ChordKeyFilter(QObject* parent = nullptr);

signals:
    void ChordPressed(EditorChord chord);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PhysicalKeys physicalKeys_;
};

}  // namespace LevelEditor
