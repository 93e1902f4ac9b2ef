#pragma once

#include <string>

// What the rules need of the window around them. Texts are UTF-8; each window converts them
// at its own edge. The window gives the real thing; a test
// gives fakes that it can read and steer.

class Timer {
public:
    virtual ~Timer() = default;
    virtual bool Enabled() const = 0;
    // Setting the value the timer already has changes nothing; false -> true starts a full
    // interval.
    virtual void SetEnabled(bool enabled) = 0;
};

enum class ModalResult { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with the text and one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal yes/no question with a question icon; anything but Yes (No, Escape, closing
    // the box) comes back as something else.
    virtual ModalResult MessageDlg(const std::string& text) = 0;
};

class Host : public Dialogs {
public:
    // Closes the game window; the program ends once the running handler has returned.
    virtual void Close() = 0;
};
