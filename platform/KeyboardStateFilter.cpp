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

// Presses kept for the commands at most: far more than anyone types between two looks, however
// long the editor was busy; a press beyond them is dropped rather than held without bound.
constexpr std::size_t kMostQueuedPresses = 1024;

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
                        physicalKeys_.Clear();
                    }
                });
        // A release made as a box comes up or goes away can reach the window the box blocks,
        // where Qt drops it: the key would seem held, and its next press a repetition.
        connect(application, &QGuiApplication::focusWindowChanged, this,
                [this] { ForgetKeysNotHeld(); });
    }
}

KeyboardStateFilter::~KeyboardStateFilter() = default;

bool KeyboardStateFilter::IsKeyDown(int virtualKey) const {
    return AnyKeyDown(virtualKey, false);
}

bool KeyboardStateFilter::IsKeyRepeating(int virtualKey) const {
    return AnyKeyDown(virtualKey, true);
}

bool KeyboardStateFilter::IsKeyDownAsOfInput(int virtualKey) const {
    return AnyKeyDown(virtualKey, false, true);
}

bool KeyboardStateFilter::AnyKeyDown(int virtualKey, bool longEnoughToRepeat,
                                     bool asOfInput) const {
    if (virtualKey == kNoVirtualKey) {
        return false;
    }
    for (auto it = commandKeys_.cbegin(); it != commandKeys_.cend(); ++it) {
        if (it.value() == virtualKey && physicalKeys_.IsDown(it.key()) &&
            (!longEnoughToRepeat || repeat_.HeldLongEnough(it.key())) &&
            (asOfInput || StillDown(it.key()))) {
            return true;
        }
    }
    return false;
}

std::optional<KeyPress> KeyboardStateFilter::TakePress() {
    if (presses_.empty()) {
        return std::nullopt;
    }
    const KeyPress press = presses_.front();
    presses_.pop_front();
    return press;
}

void KeyboardStateFilter::ForgetKeysNotHeld() {
    mapAge_.invalidate();
    if (CurrentMap() == nullptr) {
        return;
    }
    physicalKeys_.ForgetUnless([this](PhysicalKeys::Key key) { return StillDown(key); });
    mapAge_.invalidate();
}

std::optional<bool> KeyboardStateFilter::DownByMap(PhysicalKeys::Key key) const {
    // A key event without a native key code (one a program made up) has no place in the map.
    if (!PhysicalKeys::HasScanCode(key)) {
        return std::nullopt;
    }
    const KeyboardMap::Keys* map = CurrentMap();
    const unsigned keyCode = PhysicalKeys::ScanCodeOf(key);
    if (map == nullptr || keyCode >= map->size()) {
        return std::nullopt;
    }
    return (*map)[keyCode];
}

bool KeyboardStateFilter::StillDown(PhysicalKeys::Key key) const {
    return DownByMap(key).value_or(true);
}

bool KeyboardStateFilter::HeldNow(PhysicalKeys::Key key) const {
    return DownByMap(key).value_or(false);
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
        // The keyboard has changed since the key map was last read.
        mapAge_.invalidate();
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.type() == QEvent::KeyPress) {
            RecordPress(key);
        } else {
            physicalKeys_.Release(key);
        }
    }
    return false;  // the focused control still gets every keystroke
}

void KeyboardStateFilter::RecordPress(const QKeyEvent& event) {
    const PhysicalKeys::Key key = PhysicalKeys::KeyOf(event);
    const bool modal = QGuiApplication::modalWindow() != nullptr;
    if (!physicalKeys_.Press(event)) {
        // A key held down as a box comes up is the box's once the box has the keyboard.
        if (modal && physicalKeys_.IsDown(key)) {
            commandKeys_.insert(key, kNoVirtualKey);
        }
        return;
    }
    // A key that goes down while a message box or question has the keyboard is that box's
    // (Escape or Return answers it): it acts as a command only once it has been released and
    // pressed again in the editor's window.
    const int virtualKey = modal ? kNoVirtualKey : CommandKeyOfEvent(event);
    commandKeys_.insert(key, virtualKey);
    repeat_.WentDown(key);
    // Shift only selects with the arrows: it is held, never pressed as a command.
    if (virtualKey != kNoVirtualKey && virtualKey != VK_SHIFT &&
        presses_.size() < kMostQueuedPresses) {
        presses_.push_back({virtualKey, event.modifiers().testFlag(Qt::ShiftModifier)});
    }
}

}  // namespace LevelEditor
