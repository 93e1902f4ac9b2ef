/*
 * Borrows the connection that Qt opened, which stays Qt's to close, and asks the server behind it
 * about extensions by name; the XWayland test is one such question.
 */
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

quint8 extensionOpcode(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(name), name), nullptr);
    // A failed request counts as an absent extension.
    const quint8 opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

bool isXWayland(xcb_connection_t* connection) {
    return extensionOpcode(connection, "XWAYLAND") != 0;
}
