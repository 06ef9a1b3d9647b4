#include "platform/KeyboardStateFilter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace LevelEditor {

namespace {

constexpr int kNoVirtualKey = 0;

// The letter and main-row digit keys by their place on the keyboard: on Linux, X11 and
// Wayland report a key's evdev code plus 8 as its native scan code, the same whatever the
// layout. Each row lists its keys from the left.
struct KeyRow {
    quint32 firstKeyCode;
    const char* keys;
};
constexpr KeyRow kKeyRows[] = {
    {10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int VirtualKeyAtKeyCode(quint32 keyCode) {
#if defined(Q_OS_LINUX)
    for (const KeyRow& row : kKeyRows) {
        const quint32 count = static_cast<quint32>(qstrlen(row.keys));
        if (keyCode >= row.firstKeyCode && keyCode < row.firstKeyCode + count) {
            return row.keys[keyCode - row.firstKeyCode];
        }
    }
#else
    Q_UNUSED(keyCode);
#endif
    return kNoVirtualKey;
}

// The virtual-key code of a command key, or kNoVirtualKey for a key no command uses.
int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        default:
            break;
    }
    // Qt's codes of the Latin letters and the digits are their upper-case character codes,
    // which are also their virtual-key codes.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;
    }
    const bool onKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !onKeypad) {
        return key;
    }
    // A letter key under a non-Latin layout, or a digit key with Shift, gives another
    // character; the key itself is still the command key at that place on the keyboard.
    return VirtualKeyAtKeyCode(event.nativeScanCode());
}

// Identifies the key on the keyboard: its scan code when the platform gives one, otherwise
// Qt's key code, kept apart for the numeric keypad.
qint64 PhysicalKeyOf(const QKeyEvent& event) {
    constexpr qint64 kScanCodeTag = qint64{1} << 40;
    constexpr qint64 kKeypadTag = qint64{1} << 41;
    if (event.nativeScanCode() != 0) {
        return kScanCodeTag | event.nativeScanCode();
    }
    const bool onKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    return (onKeypad ? kKeypadTag : 0) | static_cast<quint32>(event.key());
}

bool IsKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

}  // namespace

KeyboardStateFilter::KeyboardStateFilter(QObject* parent) : QObject(parent) {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive) {
                        ForgetAllKeys();
                    }
                });
    }
}

bool KeyboardStateFilter::IsKeyDown(int virtualKey) const {
    for (const int keyDown : keysDown_) {
        if (keyDown == virtualKey) {
            return true;
        }
    }
    return false;
}

bool KeyboardStateFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key event is delivered to the window first and then passed on to the focus widget and
    // its parents; only the window's copy is counted, so each keystroke counts once.
    const bool toWindow = qobject_cast<QWindow*>(watched) != nullptr;
    if (toWindow && IsKeyEvent(*event)) {
        RecordKey(*static_cast<QKeyEvent*>(event));
    } else if ((toWindow && event->type() == QEvent::FocusOut) ||
               event->type() == QEvent::WindowDeactivate) {
        // Releases made while another program has the keyboard never reach us.
        ForgetAllKeys();
    }
    return false;  // the focused control still gets every keystroke
}

void KeyboardStateFilter::RecordKey(const QKeyEvent& event) {
    // The platform's key repetition is no press or release of the physical key.
    if (event.isAutoRepeat()) {
        return;
    }
    const qint64 physicalKey = PhysicalKeyOf(event);
    if (event.type() == QEvent::KeyRelease) {
        keysDown_.remove(physicalKey);
        return;
    }
    const int virtualKey = VirtualKeyOf(event);
    if (virtualKey != kNoVirtualKey) {
        keysDown_.insert(physicalKey, virtualKey);
    }
}

void KeyboardStateFilter::ForgetAllKeys() {
    keysDown_.clear();
}

}  // namespace LevelEditor
