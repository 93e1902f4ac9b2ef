#pragma once

#include <xcb/xcb.h>

// The program's connection to the X server, or none when it does not run on X11 (the offscreen
// platform answers for X11 too, without a connection).
xcb_connection_t* x11Connection();

// Whether that X server is XWayland: a Wayland compositor's, whose own windows it does not know.
bool isXWayland(xcb_connection_t* connection);
