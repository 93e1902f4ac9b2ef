#include "x11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* native = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

bool isXWayland(xcb_connection_t* connection) {
    static const char name[] = "XWAYLAND";
    auto* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(name), name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}
