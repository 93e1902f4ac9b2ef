#pragma once

#include <windows.h>

#include <string>

// What a screen reader learns of one control: its name (the caption, without its '&', where
// the name is empty), what it is, and its role.
struct Accessibility {
    std::wstring name;
    std::wstring description;
    LONG role;
};

// Windows' own accessible object for a standard control says too little (under Wine, that
// every control is a "client"): the control answers WM_GETOBJECT with one of ours, which asks
// Windows' own for everything but the name, the description, the role and the state. The
// control keeps a pointer to what (which must outlive it).
void makeAccessible(HWND control, const Accessibility* what);
