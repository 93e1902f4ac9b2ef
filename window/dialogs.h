#pragma once

#include "game.h"

#include <functional>
#include <string>

class QWidget;

// The end-of-game boxes of the game window. Each opens its box and returns at once; `closed`
// gets the answer once the player has closed the box (a message's OK comes as Yes).
class Dialogs {
public:
    using Closed = std::function<void(ModalResult)>;
    virtual ~Dialogs() = default;
    // A modal box with the text and one OK button.
    virtual void ShowMessage(const std::string& text, Closed closed) = 0;
    // A modal yes/no question with a question icon; anything but Yes (No, Escape, closing the
    // box) comes back as something else.
    virtual void MessageDlg(const std::string& text, Closed closed) = 0;
};

// The end-of-game boxes as real message boxes, modal over the game window, which takes the
// keyboard back when they close.
class MessageBoxes final : public Dialogs {
public:
    explicit MessageBoxes(QWidget* window) : window_(window) {}
    void ShowMessage(const std::string& text, Closed closed) override;
    void MessageDlg(const std::string& text, Closed closed) override;

private:
    QWidget* window_;
};
