#include "app/CommandKeyFilter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/CommandKeyOfEvent.h"

namespace LevelEditor {

namespace {

constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

EditorChord ControlLetterChord(int letter, bool shift) {
    switch (letter) {
        case 'Z':
            return shift ? EditorChord::Redo : EditorChord::Undo;
        case 'A':
            return shift ? EditorChord::EndSelection : EditorChord::SelectAll;
        case 'V':
            return shift ? EditorChord::PasteAtOrigin : EditorChord::Paste;
        case 'O':
            return shift ? EditorChord::KeptCopies : EditorChord::None;
        default:
            break;
    }
    if (shift) {
        return EditorChord::None;
    }
    switch (letter) {
        case 'M':
            return EditorChord::SelectConnected;
        case 'F':
            return EditorChord::SelectCode;
        case 'C':
            return EditorChord::Copy;
        case 'X':
            return EditorChord::Cut;
        case 'H':
            return EditorChord::ToggleMap;
        case 'G':
            return EditorChord::GoToPlace;
        default:
            return EditorChord::None;
    }
}

// The zoom keys with Ctrl held, by the symbol they type on the layout: minus, plus (shifted on
// most layouts, so Shift may be held) and equals for plus without Shift, zero to go back.
// Those of the keypad count too.
EditorChord ControlZoomChord(int key, bool shift) {
    switch (key) {
        case Qt::Key_Minus:
            return shift ? EditorChord::None : EditorChord::ZoomOut;
        case Qt::Key_Plus:
            return EditorChord::ZoomIn;
        case Qt::Key_Equal:
            return shift ? EditorChord::None : EditorChord::ZoomIn;
        case Qt::Key_0:
            return shift ? EditorChord::None : EditorChord::ZoomToNearest;
        default:
            return EditorChord::None;
    }
}

bool Repeats(EditorChord chord) {
    return chord == EditorChord::Undo || chord == EditorChord::Redo ||
           chord == EditorChord::PreviousLevel || chord == EditorChord::NextLevel ||
           chord == EditorChord::TenLevelsBack || chord == EditorChord::TenLevelsOn;
}

// F8 walks the problems; Ctrl with a digit of the main row decides a merge conflict. The digit
// keys write tiles: with Ctrl held they are chords, and never tiles.
EditorChord ProblemChord(const QKeyEvent& event, bool control, bool shift) {
    if (event.key() == Qt::Key_F8 && !control) {
        return shift ? EditorChord::PreviousProblem : EditorChord::NextProblem;
    }
    if (!control || shift) {
        return EditorChord::None;
    }
    switch (CommandKeyOfEvent(event)) {
        case '1':
            return EditorChord::KeepOurs;
        case '2':
            return EditorChord::TakeTheirs;
        default:
            return EditorChord::None;
    }
}

}  // namespace

EditorChord ChordOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kChordModifiers;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier)) {
        return EditorChord::None;
    }
    switch (event.key()) {
        case Qt::Key_PageUp:
            return shift ? EditorChord::None
                         : (control ? EditorChord::TenLevelsBack : EditorChord::PreviousLevel);
        case Qt::Key_PageDown:
            return shift ? EditorChord::None
                         : (control ? EditorChord::TenLevelsOn : EditorChord::NextLevel);
        case Qt::Key_Delete:
            return modifiers == Qt::NoModifier ? EditorChord::Reset : EditorChord::None;
        case Qt::Key_F2:
            return modifiers == Qt::NoModifier ? EditorChord::LevelBoard : EditorChord::None;
        default:
            break;
    }
    if (const EditorChord chord = ProblemChord(event, control, shift); chord != EditorChord::None) {
        return chord;
    }
    if (!control) {
        return EditorChord::None;
    }
    if (const EditorChord zoom = ControlZoomChord(event.key(), shift); zoom != EditorChord::None) {
        return zoom;
    }
    return ControlLetterChord(LatinLetterOf(event), shift);
}

CommandKeyFilter::CommandKeyFilter(QObject* parent) : QObject(parent) {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::focusWindowChanged, this, [this] {
            physicalKeys_.ForgetUnless(
                [this](PhysicalKeys::Key key) { return heldNow_ && heldNow_(key); });
        });
    }
}

bool CommandKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool atWindow = qobject_cast<QWindow*>(watched) != nullptr;
    if (event->type() == QEvent::KeyRelease && atWindow) {
        physicalKeys_.Release(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Every press is followed at the window, also the box's: a chord key held on after a box
    // closed must not act again when its repetition reaches the editor.
    const bool wentDown = atWindow && physicalKeys_.Press(key);
    if (wentDown) {
        repeat_.WentDown(PhysicalKeys::KeyOf(key));
    }
    // A key pressed while a message or a question is up is that box's.
    if (QGuiApplication::modalWindow() != nullptr) {
        return false;
    }
    const EditorChord chord = ChordOf(key);
    if (chord == EditorChord::None) {
        return false;
    }
    // A keystroke reaches the window first and is then passed on to the focused control: it
    // acts at the window, and no control gets it.
    if (!atWindow) {
        return true;
    }
    // Held, only undo, redo and the level keys repeat, once held past the repeat delay; the rest
    // act once per press (a second Ctrl+H would hide the map it showed).
    if (!wentDown && (!Repeats(chord) || !repeat_.HeldLongEnough(PhysicalKeys::KeyOf(key)))) {
        return true;
    }
    emit ChordPressed(chord);
    return true;
}

}  // namespace LevelEditor
