#pragma once

#include "seams.h"

class QWidget;

// The end-of-game boxes as real message boxes, modal over the game window, which takes the
// keyboard back when they close.
class MessageBoxes final : public Dialogs {
public:
    explicit MessageBoxes(QWidget* window) : window_(window) {}
    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text) override;

private:
    QWidget* window_;
};
