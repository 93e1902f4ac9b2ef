#pragma once

#include "seams.h"

// The end-of-game boxes as real, application-modal message boxes.
class MessageBoxes final : public Dialogs {
  public:
    void ShowMessage(const QString& text) override;
    ModalResult MessageDlg(const QString& text) override;
};
