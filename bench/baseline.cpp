// The yardstick for the game: a bare Qt window of the same size with the same widgets (kinds,
// sizes, captions, fonts, colours) and the same three timers, and no game at all.
// With --moving, the two "x" buttons wander as far on each tick of their timers as a chaser
// steps: the toolkit's own cost of what the game shows while the player thinks.
#include "look.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

int wander(int at, int limit) {
    const int step = QRandomGenerator::global()->bounded(-9, 10);
    return std::clamp(at + step, 0, limit);
}

} // namespace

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
        auto* const b = new QPushButton(QString::fromUtf8(caption), &form);
        b->setGeometry(at);
        b->setFont(font);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, colour);
        b->setPalette(p);
        return b;
    };
    const QColor text = form.palette().color(QPalette::ButtonText);
    button("&a", {392, 256, 25, 25}, tahoma(11), text);
    button("&d", {440, 256, 25, 25}, tahoma(11), text);
    button("&w", {416, 232, 25, 25}, tahoma(11), text);
    button("&s", {416, 280, 25, 25}, tahoma(11), text);
    button("<", {200, 100, 25, 25}, arial(13), PlayerColour);
    QPushButton* const first = button("x", {70, 50, 25, 25}, tahoma(13, true), ChaserColour);
    for (QRect dot : {QRect(56, 128, 25, 25), QRect(240, 48, 25, 25), QRect(144, 80, 25, 25),
                      QRect(80, 200, 17, 17), QRect(368, 96, 17, 17), QRect(240, 232, 17, 17)})
        (new QRadioButton(&form))->setGeometry(dot);
    QPushButton* const second = button("x", {330, 250, 25, 25}, tahoma(13, true), ChaserColour);

    const bool moving = app.arguments().contains(QStringLiteral("--moving"));
    for (auto [interval, chaser] :
         {std::pair<int, QPushButton*>{200, nullptr}, {150, first}, {150, second}}) {
        auto* timer = new QTimer(&form);
        if (moving && chaser)
            QObject::connect(timer, &QTimer::timeout, chaser, [chaser, &form] {
                chaser->move(wander(chaser->x(), form.width() - chaser->width()),
                             wander(chaser->y(), form.height() - chaser->height()));
            });
        timer->start(interval);
    }

    form.show();
    form.activateWindow();
    return app.exec();
}
