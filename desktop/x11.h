#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

// The program's connection to the X server, or none when it does not run on X11 (the offscreen
// platform answers for X11 too, without a connection).
xcb_connection_t* x11Connection();

// The major opcode of that X extension on that server, or 0 when the server has none by that
// name (an extension's opcode is never below 128).
quint8 extensionOpcode(xcb_connection_t* connection, const char* name);

// Whether that X server is XWayland: a Wayland compositor's, whose own windows it does not know.
bool isXWayland(xcb_connection_t* connection);
