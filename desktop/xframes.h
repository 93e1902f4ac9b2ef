#pragma once

// On X11 the window's frames go to the X server through the connection, not through shared
// memory. Each move repaints one small button where the last move painted, and before Qt
// paints again over a place it last sent through shared memory it waits for the server to
// have read it: a round trip per move, the tail of the key-to-screen time. A frame of a
// button or two costs less to send than that wait. A player's own QT_XCB_NO_MITSHM stands.
// Call before the application object is made.
void sendFramesThroughTheConnection();
