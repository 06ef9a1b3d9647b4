#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/KeyboardMap.h"

namespace LevelEditor {

namespace {

// X11's map of the keys held down, asked for over the connection Qt already holds: one round
// trip, answered by the server for the moment it receives the request.
class X11KeyboardMap : public KeyboardMap {
public:
    explicit X11KeyboardMap(xcb_connection_t* connection) : connection_(connection) {}

    bool Read(Keys& down) override {
        xcb_generic_error_t* error = nullptr;
        xcb_query_keymap_reply_t* reply =
            xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), &error);
        std::free(error);
        if (reply == nullptr) {
            return false;
        }
        for (std::size_t code = 0; code < down.size(); ++code) {
            down[code] = (reply->keys[code / 8] >> (code % 8) & 1) != 0;
        }
        std::free(reply);
        return true;
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

std::unique_ptr<KeyboardMap> DisplayKeyboardMap() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    return std::make_unique<X11KeyboardMap>(x11->connection());
}

}  // namespace LevelEditor
