/*
 * Reads the desktop's key repeat delay over Qt's X11 connection and times how long keys have been
 * down. The two halves do not call each other: the delay read here reaches a KeyRepeatTimer only
 * through SetDelay. The timer stores a clock reading per key in WentDown and compares it with a
 * new one in HeldLongEnough.
 */
#include "platform/KeyRepeat.h"

#include <xcb/xcb.h>
// The keyboard extension's header names a field "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace LevelEditor {

namespace {

xcb_connection_t* X11Connection() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The keyboard extension answers only a client that has said which version it speaks.
bool UsesKeyboardExtension(xcb_connection_t* connection) {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        &error);
    // The reply and the error are allocated by xcb and freed by the caller; freeing null does
    // nothing.
    std::free(error);
    const bool supported = reply != nullptr && reply->supported != 0;
    std::free(reply);
    return supported;
}

}  // namespace

std::optional<std::chrono::milliseconds> DesktopKeyRepeatDelay() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || !UsesKeyboardExtension(connection)) {
        return std::nullopt;
    }
    xcb_generic_error_t* error = nullptr;
    auto* controls = xcb_xkb_get_controls_reply(
        connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), &error);
    std::free(error);
    if (controls == nullptr) {
        return std::nullopt;
    }
    // Copied out before the reply that holds it is freed.
    const std::chrono::milliseconds delay{controls->repeatDelay};
    std::free(controls);
    return delay;
}

KeyClock MonotonicKeyClock() {
    // Shared, so copies of the returned clock count from the same start.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return std::chrono::milliseconds(clock->elapsed()); };
}

KeyRepeatTimer::KeyRepeatTimer(KeyClock clock) : clock_(std::move(clock)) {}

void KeyRepeatTimer::WentDown(PhysicalKeys::Key key) {
    // A new press replaces the key's earlier time.
    downAt_.insert(key, clock_());
}

bool KeyRepeatTimer::HeldLongEnough(PhysicalKeys::Key key) const {
    const auto downAt = downAt_.constFind(key);
    // With a delay of 400 ms, a key down at 1000 gives false at 1399 and true at 1400.
    return downAt != downAt_.cend() && clock_() - *downAt >= delay_;
}

}  // namespace LevelEditor
