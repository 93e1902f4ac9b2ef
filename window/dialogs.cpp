#include "dialogs.h"
#include "desktop.h"
#include "translations.h"

#include <QCoreApplication>

void MessageBoxes::ShowMessage(const std::string& text) {
    // The program sets no title of its own: the box carries the application's name.
    Desktop::ask(window_, QMessageBox::NoIcon, QCoreApplication::applicationName(),
                 QString::fromStdString(text), QMessageBox::Ok);
}

ModalResult MessageBoxes::MessageDlg(const std::string& text) {
    return Desktop::ask(window_, QMessageBox::Question, confirmCaption(),
                        QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Yes) == QMessageBox::Yes
               ? ModalResult::Yes
               : ModalResult::No;
}
