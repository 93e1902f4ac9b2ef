#include "xkeyboard.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* x11() {
    // (the offscreen platform answers for X11 too, without a connection)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* native = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_window_t windowOf(const QWidget* widget) {
    return xcb_window_t(widget->window()->winId());
}

} // namespace

bool keyboardIsOn(const QWidget* widget) {
    xcb_connection_t* connection = x11();
    if (!connection)
        return false;
    auto* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool on = reply && reply->focus == windowOf(widget);
    std::free(reply);
    return on;
}

void passKeyboardTo(const QWidget* widget, quint64 time) {
    xcb_connection_t* connection = x11();
    if (!connection)
        return;
    // With the input's own time, as the X server wants it: "now" would be later than the
    // times Qt and the window manager put on their next requests, and the server would
    // ignore those.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowOf(widget),
                        time ? xcb_timestamp_t(time) : XCB_CURRENT_TIME);
    xcb_flush(connection);
}

KeyboardArrival::KeyboardArrival(const QWidget* widget, std::function<void()> arrived)
    : window_(x11() ? windowOf(widget) : 0), arrived_(std::move(arrived)) {
    if (window_)
        qApp->installNativeEventFilter(this);
}

KeyboardArrival::~KeyboardArrival() {
    if (window_)
        qApp->removeNativeEventFilter(this);
}

bool KeyboardArrival::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_FOCUS_IN &&
        reinterpret_cast<const xcb_focus_in_event_t*>(event)->event == window_)
        arrived_();
    return false; // Qt sees it too
}
