// The yardstick for the game: a bare Qt window of the same size with the same widgets (kinds,
// sizes, captions, fonts, colours) and the same three timers, and no game at all.
#include "look.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(appIcon());

    QWidget form;
    form.setWindowTitle(QStringLiteral("Form2"));
    form.setFont(tahoma(11));
    QPalette background = form.palette();
    background.setColor(QPalette::Window, DesktopColour);
    form.setPalette(background);
    form.setAutoFillBackground(true);
    form.resize(ClientWidth, ClientHeight);
    form.move(0, 0);

    auto* label = new QLabel(
        QStringLiteral(u"Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)"),
        &form);
    label->setFont(tahoma(12, true));
    label->move(8, 8);
    label->adjustSize();
    const auto button = [&form](const char* caption, QRect at, QFont font, QColor colour) {
        auto* b = new QPushButton(QString::fromUtf8(caption), &form);
        b->setGeometry(at);
        b->setFont(font);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, colour);
        b->setPalette(p);
    };
    const QColor text = form.palette().color(QPalette::ButtonText);
    button("&a", {392, 256, 25, 25}, tahoma(11), text);
    button("&d", {440, 256, 25, 25}, tahoma(11), text);
    button("&w", {416, 232, 25, 25}, tahoma(11), text);
    button("&s", {416, 280, 25, 25}, tahoma(11), text);
    button("<", {200, 100, 25, 25}, arial(13), PlayerColour);
    button("x", {70, 50, 25, 25}, tahoma(13, true), ChaserColour);
    for (QRect dot : {QRect(56, 128, 25, 25), QRect(240, 48, 25, 25), QRect(144, 80, 25, 25),
                      QRect(80, 200, 17, 17), QRect(368, 96, 17, 17), QRect(240, 232, 17, 17)})
        (new QRadioButton(&form))->setGeometry(dot);
    button("x", {330, 250, 25, 25}, tahoma(13, true), ChaserColour);

    for (int interval : {200, 150, 150})
        (new QTimer(&form))->start(interval);

    form.show();
    form.activateWindow();
    return app.exec();
}
