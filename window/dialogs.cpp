#include "dialogs.h"
#include "translations.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// Runs the box, then gives the keyboard back to the game window: without a window manager
// (or with a forgetful one) nobody else does, and the next key presses would go nowhere.
int answer(QMessageBox& box, QWidget* window) {
    const int result = box.exec();
    if (window && window->isVisible())
        window->activateWindow();
    return result;
}

} // namespace

void MessageBoxes::ShowMessage(const QString& text) {
    // The program sets no title of its own: the box carries the application's name.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    window_);
    answer(box, window_);
}

ModalResult MessageBoxes::MessageDlg(const QString& text) {
    QMessageBox box(QMessageBox::Question, confirmCaption(), text,
                    QMessageBox::Yes | QMessageBox::No, window_);
    box.setDefaultButton(QMessageBox::Yes);
    return answer(box, window_) == QMessageBox::Yes ? ModalResult::Yes : ModalResult::No;
}
