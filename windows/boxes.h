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

// The game's boxes: task dialogs centred on the game, in Windows' own words for their buttons.
// The question, Yes or No: Escape and the close box answer it too, as anything but Yes; a
// question that Windows could not show is answered so as well.
bool askedYes(HWND owner, const std::wstring& title, const std::wstring& text);
// A message with one OK button, which Escape and the close box answer too: false where Windows
// could not show it.
bool told(HWND owner, const std::wstring& title, const std::wstring& text);
