#include "platform/CommandKeyOfEvent.h"

#include <QKeyEvent>

#include "platform/KeyState.h"

namespace LevelEditor {

namespace {

// The letter and main-row digit keys by their place on the keyboard: on Linux, X11 and
// Wayland report a key's evdev code plus 8 as its native scan code, the same whatever the
// layout. Each row lists its keys from the left.
struct KeyRow {
    quint32 firstKeyCode;
    const char* keys;
};
constexpr KeyRow kDigitRow{10, "1234567890"};
constexpr KeyRow kLetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int KeyInRow(const KeyRow& row, quint32 keyCode) {
#if defined(Q_OS_LINUX)
    const quint32 count = static_cast<quint32>(qstrlen(row.keys));
    if (keyCode >= row.firstKeyCode && keyCode < row.firstKeyCode + count) {
        return row.keys[keyCode - row.firstKeyCode];
    }
#else
    Q_UNUSED(row);
    Q_UNUSED(keyCode);
#endif
    return kNoVirtualKey;
}

// A letter of another script than the Latin one, such as a Cyrillic letter.
bool TypesNonLatinLetter(const QKeyEvent& event) {
    const QString text = event.text();
    return text.size() == 1 && text[0].isLetter() && text[0].script() != QChar::Script_Latin;
}

}  // namespace

int CommandKeyOfEvent(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Shift:
            return VK_SHIFT;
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
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        return kNoVirtualKey;  // the keypad's digits are keys of their own
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return key;
    }
    if (const int digit = KeyInRow(kDigitRow, event.nativeScanCode()); digit != kNoVirtualKey) {
        return digit;
    }
    return TypesNonLatinLetter(event) ? LatinLetterAtPlace(event.nativeScanCode()) : kNoVirtualKey;
}

int LatinLetterOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;
    }
    const bool latin = key < 0x100;
    return latin ? kNoVirtualKey : LatinLetterAtPlace(event.nativeScanCode());
}

int LatinLetterAtPlace(unsigned nativeScanCode) {
    for (const KeyRow& row : kLetterRows) {
        if (const int key = KeyInRow(row, nativeScanCode); key != kNoVirtualKey) {
            return key;
        }
    }
    return kNoVirtualKey;
}

}  // namespace LevelEditor
