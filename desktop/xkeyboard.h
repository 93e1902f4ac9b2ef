#pragma once

#include <QtGlobal>

class QWidget;

// The X server's own word on which window has the keyboard, and Qt's idea of it, kept in step.
// Elsewhere than on X11 these do nothing.

// Passes the keyboard to that widget's window, with the time of the input that asked for it,
// and holds every other program's requests back at the X server until it goes: what the
// program asks meanwhile (hiding the window that had the keyboard) happens in the same step,
// with no press typed by a tool and no window manager's move in between. Only a program whose
// window has the keyboard may pass it.
class KeyboardHandover {
public:
    KeyboardHandover(const QWidget* to, quint64 time);
    ~KeyboardHandover();
    KeyboardHandover(const KeyboardHandover&) = delete;
    KeyboardHandover& operator=(const KeyboardHandover&) = delete;

private:
    struct xcb_connection_t* connection_;
};

// Where the X server has given one of the program's windows the keyboard and Qt counts another
// window (or none) as focused, hands the keyboard over again so that Qt sees it arrive: to the
// open modal box if there is one, else to the window that has it.
// Qt asks for the keyboard with the latest X time it has seen, and the X server ignores a
// request older than the latest change of keyboard. Whenever someone else gives one of our
// windows the keyboard with the server's "now" (a tool, a window manager, an accessibility
// client) while a box is open, Qt's own attempt to pass it on to the box is ignored, and from
// then on Qt counts the box focused and the game blocked, or, once the box has gone, no window
// active at all: every key is dropped and a waiting game waits for good.
void settleTheKeyboard();

// Does that too whenever the keyboard comes to one of the program's windows, from now on.
void watchTheKeyboard();
