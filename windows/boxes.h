#pragma once

#include <windows.h>

#include <string>

// The game's question, Yes or No, in Windows' own words for them. Escape and the close box
// answer it too, as anything but Yes.
bool askedYes(HWND owner, const std::wstring& title, const std::wstring& text);
