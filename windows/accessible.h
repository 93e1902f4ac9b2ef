#pragma once

#include <windows.h>

#include <string>

// What a screen reader learns of one control: its name (the caption, without its '&', where
// the name is empty), what it is, and its role.
struct Accessibility {
    std::wstring name;
    std::wstring description;
    LONG role;
    WNDPROC control = nullptr; // the control's own window procedure, which ours goes on to
};

// Windows' own accessible object for a standard control says too little (under Wine, that
// every control is a "client"): the control answers WM_GETOBJECT with one of ours, which asks
// Windows' own for everything but the name, the description, the role and the state. The
// control keeps a pointer to what (which must outlive it). A screen reader may keep the object
// longer than the control lives: it then answers that it is gone.
void makeAccessible(HWND control, Accessibility* what);
