#pragma once

class QWidget;

// Whether the player can see that widget's window whole: not minimised, and no other window
// over any part of it. Known on X11 only (under XWayland the compositor's own windows are not
// to be seen from X); elsewhere false.
bool inFullView(const QWidget* widget);
