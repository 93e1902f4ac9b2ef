/*
 * Turns each end-of-game request into a Desktop::ask call over the game window and translates the
 * reported button into the ModalResult that the caller's callback takes.
 */
#include "dialogs.h"
#include "desktop.h"
#include "translations.h"

#include <QCoreApplication>

// The reported button is ignored, so whichever one arrives, the callback gets Yes.
void MessageBoxes::ShowMessage(const std::string& text, Closed closed) {
    // The program sets no title of its own: the box carries the application's name.
    Desktop::ask(
        window_, QMessageBox::NoIcon, QCoreApplication::applicationName(),
        QString::fromStdString(text), QMessageBox::Ok, QMessageBox::NoButton,
        [closed = std::move(closed)](QMessageBox::StandardButton) { closed(ModalResult::Yes); });
}

void MessageBoxes::MessageDlg(const std::string& text, Closed closed) {
    Desktop::ask(window_, QMessageBox::Question, confirmCaption(), QString::fromStdString(text),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                 [closed = std::move(closed)](QMessageBox::StandardButton answer) {
                     // Only an explicit Yes counts: No, or a value such as NoButton, becomes
                     // ModalResult::No.
                     closed(answer == QMessageBox::Yes ? ModalResult::Yes : ModalResult::No);
                 });
}
