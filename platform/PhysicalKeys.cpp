#include "platform/PhysicalKeys.h"

#include <QKeyEvent>

namespace LevelEditor {

namespace {

constexpr qint64 kScanCodeTag = qint64{1} << 40;
constexpr qint64 kKeypadTag = qint64{1} << 41;

}  // namespace

PhysicalKeys::Key PhysicalKeys::KeyOf(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) {
        return kScanCodeTag | event.nativeScanCode();
    }
    const bool onKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    return (onKeypad ? kKeypadTag : 0) | static_cast<quint32>(event.key());
}

bool PhysicalKeys::HasScanCode(Key key) {
    return (key & kScanCodeTag) != 0;
}

unsigned PhysicalKeys::ScanCodeOf(Key key) {
    return static_cast<unsigned>(key & ~kScanCodeTag);
}

bool PhysicalKeys::Press(const QKeyEvent& event) {
    const Key key = KeyOf(event);
    if (event.isAutoRepeat() || down_.contains(key)) {
        return false;
    }
    // Only a key event of the platform (with a native scan code) carries the server's time;
    // events made up by a program may share one time stamp for a real release and press.
    const auto released = releaseTimes_.constFind(key);
    const bool repeated = released != releaseTimes_.cend() && HasScanCode(key) &&
                          released.value() != 0 && released.value() == event.timestamp();
    if (released != releaseTimes_.cend()) {
        releaseTimes_.erase(released);
    }
    down_.insert(key);
    return !repeated;
}

void PhysicalKeys::Release(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return;
    }
    const Key key = KeyOf(event);
    if (down_.remove(key)) {
        releaseTimes_.insert(key, event.timestamp());
    }
}

void PhysicalKeys::ForgetUnless(const std::function<bool(Key)>& stillDown) {
    for (auto it = down_.begin(); it != down_.end();) {
        it = stillDown(*it) ? std::next(it) : down_.erase(it);
    }
}

void PhysicalKeys::Clear() {
    down_.clear();
    releaseTimes_.clear();
}

}  // namespace LevelEditor
