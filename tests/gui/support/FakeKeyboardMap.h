#pragma once

#include <QList>

#include "platform/KeyboardMap.h"

namespace LevelEditor {

// A display server's key map whose keys a test sets; it counts how often it was read.
class FakeKeyboardMap : public KeyboardMap {
public:
    bool Read(Keys& down) override {
        ++reads;
        if (readable) {
            down = keys;
        }
        return readable;
    }

    Keys keys;
    bool readable = true;
    int reads = 0;
};

// A key map with the keys of these native key codes held.
inline KeyboardMap::Keys HeldKeys(const QList<quint32>& keyCodes) {
    KeyboardMap::Keys keys;
    for (const quint32 code : keyCodes) {
        keys.set(code);
    }
    return keys;
}

}  // namespace LevelEditor
