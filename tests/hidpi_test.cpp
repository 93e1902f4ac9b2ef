#include "Unit2.h"
#include "fakedialogs.h"

#include <QPushButton>
#include <QTest>

// With QT_SCALE_FACTOR set, the window, its widgets, fonts and icon grow together while the
// rules keep working in the game's own pixels.
class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void everythingScalesTogether();
};

void HiDpiTest::everythingScalesTogether() {
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(factor > 1);
    ClockRandom random([] { return std::uint64_t(5); });
    FakeDialogs dialogs;
    TForm2 form(random, &dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Timer2->stop();
    form.Timer3->stop();

    QCOMPARE(form.devicePixelRatio(), factor);
    QCOMPARE(form.size(), QSize(466, 312)); // in the game's pixels
    const QPixmap drawn = form.grab();      // as the screen gets it, in device pixels
    QCOMPARE(drawn.size(), (QSize(qRound(466 * factor), qRound(312 * factor))));
    QCOMPARE(form.Button2->geometry(), QRect(440, 256, 25, 25));
    QCOMPARE(form.zrout->font().pixelSize(), 13); // scaled by Qt on the way to the screen

    const QPixmap icon = form.windowIcon().pixmap(QSize(32, 32), factor);
    QVERIFY2(icon.width() >= qRound(32 * factor), qPrintable(QString::number(icon.width())));

    const Piece& player = form.game().piece(PieceId::Zrout);
    const int left = player.Left;
    form.Button2->click();
    QCOMPARE(player.Left, left + 5);
    QCOMPARE(form.zrout->x(), left + 5);
}

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
