// The yardstick for the game: a bare Qt window of the same size with the same widgets (kinds,
// sizes, captions, fonts, colours) and the same three timers, and no game at all.
// With --moving, the window shows what the game shows: the two "x" buttons wander as far on each
// tick of their timers as a chaser steps, and the keys a, d, w, s move the "<" button 5 px and
// set the glyphs its caption then turns between on each tick of the first timer. That is the
// toolkit's own cost of the game's picture. There the key q opens the toolkit's standard
// question box, as the game asks when it is caught; y answers it.
// With --question, one standard question box opens a second after the start and closes a
// second later: the toolkit's own cost of a dialog, which every game that is caught pays.
#include "look.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <tuple>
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
    QPushButton* const player = button("<", {200, 100, 25, 25}, arial(13), PlayerColour);
    QPushButton* const first = button("x", {70, 50, 25, 25}, tahoma(13, true), ChaserColour);
    for (QRect dot : {QRect(56, 128, 25, 25), QRect(240, 48, 25, 25), QRect(144, 80, 25, 25),
                      QRect(80, 200, 17, 17), QRect(368, 96, 17, 17), QRect(240, 232, 17, 17)})
        (new QRadioButton(&form))->setGeometry(dot);
    QPushButton* const second = button("x", {330, 250, 25, 25}, tahoma(13, true), ChaserColour);

    const bool moving = app.arguments().contains(QStringLiteral("--moving"));
    QString mouth; // the two glyphs of the last move's direction, none before the first move
    if (moving) {
        for (auto [letter, dx, dy, glyphs] : {std::tuple{Qt::Key_A, -5, 0, u"<-"},
                                              {Qt::Key_D, 5, 0, u">-"},
                                              {Qt::Key_W, 0, -5, u"^l"},
                                              {Qt::Key_S, 0, 5, u"vl"}}) {
            auto* key = new QShortcut(QKeySequence(letter), &form);
            key->setContext(Qt::ApplicationShortcut);
            QObject::connect(key, &QShortcut::activated, player, [=, &mouth] {
                player->move(player->pos() + QPoint(dx, dy));
                mouth = QString::fromUtf16(glyphs);
            });
        }
        auto* ask = new QShortcut(QKeySequence(Qt::Key_Q), &form);
        QObject::connect(ask, &QShortcut::activated, &form, [&form] {
            QMessageBox::question(&form, QStringLiteral("Confirm"),
                                  QStringLiteral(u"Dostali tě, ještě jednou?"));
            form.activateWindow(); // without a window manager nobody else gives it the keys
        });
    }
    for (auto [interval, piece] :
         {std::pair<int, QPushButton*>{200, player}, {150, first}, {150, second}}) {
        auto* timer = new QTimer(&form);
        if (moving && piece == player)
            QObject::connect(timer, &QTimer::timeout, player, [player, &mouth] {
                if (!mouth.isEmpty())
                    player->setText(player->text() == mouth.back() ? mouth.front() : mouth.back());
            });
        else if (moving)
            QObject::connect(timer, &QTimer::timeout, piece, [piece, &form] {
                piece->move(wander(piece->x(), form.width() - piece->width()),
                            wander(piece->y(), form.height() - piece->height()));
            });
        timer->start(interval);
    }

    if (app.arguments().contains(QStringLiteral("--question")))
        QTimer::singleShot(1000, &form, [&form] {
            auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"),
                                        QStringLiteral(u"Dostali tě, ještě jednou?"),
                                        QMessageBox::Yes | QMessageBox::No, &form);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
            QTimer::singleShot(1000, box, &QMessageBox::accept);
        });

    form.show();
    form.activateWindow();
    return app.exec();
}
