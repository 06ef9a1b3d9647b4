#include "platform/KeyboardStateFilter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/CommandKeyOfEvent.h"

namespace LevelEditor {

namespace {

// A reading of the key map serves for this long: the 25 looks of a tick without a sound take
// far less and share one reading, while anything that blocks (a sound lasts 80 ms or more)
// makes the next look read the map again.
constexpr qint64 kMapFreshNanoseconds = 2'000'000;

constexpr qint64 kScanCodeTag = qint64{1} << 40;
constexpr qint64 kKeypadTag = qint64{1} << 41;

// Identifies the key on the keyboard: its scan code when the platform gives one, otherwise
// Qt's key code, kept apart for the numeric keypad.
qint64 PhysicalKeyOf(const QKeyEvent& event) {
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

KeyboardStateFilter::KeyboardStateFilter(QObject* parent)
    : KeyboardStateFilter(DisplayKeyboardMap(), parent) {}

KeyboardStateFilter::KeyboardStateFilter(std::unique_ptr<KeyboardMap> map, QObject* parent)
    : QObject(parent), map_(std::move(map)) {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Releases made while another program has the keyboard never reach us as events.
        // Switching between the editor's own windows (a message box) loses nothing: the keys
        // go on arriving at whichever of them is active.
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive) {
                        keysDown_.clear();
                    }
                });
    }
}

KeyboardStateFilter::~KeyboardStateFilter() = default;

bool KeyboardStateFilter::IsKeyDown(int virtualKey) const {
    for (auto it = keysDown_.cbegin(); it != keysDown_.cend(); ++it) {
        if (it.value() == virtualKey && StillDown(it.key())) {
            return true;
        }
    }
    return false;
}

bool KeyboardStateFilter::StillDown(qint64 physicalKey) const {
    // A key event without a native key code (one a program made up) has no place in the map.
    if ((physicalKey & kScanCodeTag) == 0) {
        return true;
    }
    const KeyboardMap::Keys* map = CurrentMap();
    const auto keyCode = static_cast<std::size_t>(physicalKey & ~kScanCodeTag);
    return map == nullptr || keyCode >= map->size() || (*map)[keyCode];
}

const KeyboardMap::Keys* KeyboardStateFilter::CurrentMap() const {
    if (map_ == nullptr) {
        return nullptr;
    }
    if (!mapAge_.isValid() || mapAge_.nsecsElapsed() >= kMapFreshNanoseconds) {
        if (!map_->Read(mapKeys_)) {
            mapAge_.invalidate();
            return nullptr;
        }
        mapAge_.start();
    }
    return &mapKeys_;
}

bool KeyboardStateFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key event is delivered to the window first and then passed on to the focus widget and
    // its parents; only the window's copy is counted, so each keystroke counts once.
    if (qobject_cast<QWindow*>(watched) != nullptr && IsKeyEvent(*event)) {
        RecordKey(*static_cast<QKeyEvent*>(event));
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
    // A key that goes down while a message box or question has the keyboard is that box's
    // (Escape or Return answers it): it acts as a command only once it has been released and
    // pressed again in the editor's window. The same key held before the box came up is
    // forgotten too: Qt drops the release that reached the window behind the box, so the
    // earlier press would otherwise still count while this one is held.
    if (QGuiApplication::modalWindow() != nullptr) {
        keysDown_.remove(physicalKey);
        return;
    }
    const int virtualKey = CommandKeyOfEvent(event);
    if (virtualKey != kNoVirtualKey) {
        keysDown_.insert(physicalKey, virtualKey);
    }
}

}  // namespace LevelEditor
