#include "dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

void MessageBoxes::ShowMessage(const QString& text) {
    // The program sets no title of its own: the box carries the application's name.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.exec();
}

ModalResult MessageBoxes::MessageDlg(const QString& text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("MessageBoxes", "Confirm"),
                    text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? ModalResult::Yes : ModalResult::No;
}
