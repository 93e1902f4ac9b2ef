#pragma once

#include "game.h"

#include <windows.h>

#include <string>

// The end-of-game boxes as the window shows them: Windows' own modal boxes, which block until
// they are answered, so the answer comes back from the call.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with the text and one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal yes/no question; anything but Yes (No, Escape, the close box) is something else.
    virtual ModalResult MessageDlg(const std::string& text) = 0;
};

// The game's question, Yes or No, in Windows' own words for them. Escape and the close box
// answer it too, as anything but Yes.
bool askedYes(HWND owner, const std::wstring& title, const std::wstring& text);
