#include "dialogs.h"
#include "gamebox.h"
#include "translations.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// An answered box is kept a moment: the presses the player typed right after the answer may
// still be on their way to it, and they reach the game only through a box that still exists.
int askAndKeep(GameBox* box) {
    const int result = box->ask();
    QTimer::singleShot(1000, box, &QObject::deleteLater);
    return result;
}

} // namespace

void MessageBoxes::ShowMessage(const QString& text) {
    // The program sets no title of its own: the box carries the application's name.
    askAndKeep(new GameBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                           QMessageBox::Ok, window_));
}

ModalResult MessageBoxes::MessageDlg(const QString& text) {
    auto* box = new GameBox(QMessageBox::Question, confirmCaption(), text,
                            QMessageBox::Yes | QMessageBox::No, window_);
    box->setDefaultButton(QMessageBox::Yes);
    return askAndKeep(box) == QMessageBox::Yes ? ModalResult::Yes : ModalResult::No;
}
