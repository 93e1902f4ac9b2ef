#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

// Input devices that come and go on the X server while the game runs: a touch screen plugged
// in, or a desktop's own remote keyboard (XWayland adds a touch device of its own whenever the
// compositor's seat gains touch). Qt reads the X input extension's "device changed" event only
// to set up a device that it does not know yet, and there it takes the device's master for
// granted: a device that is not attached to a master Qt knows (one the server is still
// setting up) crashes the program (seen with Qt 6.8 on XWayland). The "hierarchy changed"
// event that comes with every new device gives Qt the same device, and that one it reads
// safely.

// Whether that event is the X input extension's (whose major opcode that is) word that a
// device changed.
bool isNewsOfAChangedDevice(const xcb_generic_event_t* event, quint8 xinputOpcode);

// Keeps those events from Qt from now on (on X11; elsewhere it does nothing).
void leaveNewDevicesToTheHierarchy();
