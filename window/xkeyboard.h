#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

class QWidget;

// The X server's own word on who has the keyboard. Qt's idea of the active window follows it
// a moment later, and only through the focus events Qt acts on: a window can hold the
// keyboard while Qt still counts none of the program's windows as active. Elsewhere than on
// X11 these do nothing and know nothing.

// Whether the keyboard is on that widget's window now.
bool keyboardIsOn(const QWidget* widget);

// Passes the keyboard to that widget's window, with the time of the input that asked for it
// (0: none; the server's current time then). Only a program whose window has the keyboard may.
void passKeyboardTo(const QWidget* widget, quint64 time);

// Calls back whenever that widget's window gets the keyboard, however it got it.
class KeyboardArrival final : public QAbstractNativeEventFilter {
public:
    KeyboardArrival(const QWidget* widget, std::function<void()> arrived);
    ~KeyboardArrival() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    quintptr window_;
    std::function<void()> arrived_;
};
