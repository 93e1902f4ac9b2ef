#include "gamebox.h"
#include "look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// The end-of-game box on its own, over a stand-in game window (offscreen).
class GameBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useGameLook(); }
    void init();
    void cleanup() { game.reset(); }
    void itsFrameMeetsTheGamesCentre_data();
    void itsFrameMeetsTheGamesCentre();
    void aLetterAnswersAtOnce_data();
    void aLetterAnswersAtOnce();
    void aKeyHeldFromBeforeAnswersNothing_data();
    void aKeyHeldFromBeforeAnswersNothing();
    void aMoveAtTheBoxGoesNoFurther_data();
    void aMoveAtTheBoxGoesNoFurther();
    void itIsWideEnoughForItsTitle_data();
    void itIsWideEnoughForItsTitle();
    void aGameInTheBackgroundWaitsForThePlayer();
    void aGameClosedWhileWaitingAnswersNothing();
    void aCloseFromTheWindowSystemAnswersNoAndLeavesTheBoxItsWindow();

private:
    // Runs f once the event loop is back, that is while the question is asked.
    static void soon(std::function<void()> f, int ms = 0) { QTimer::singleShot(ms, f); }
    // Asks, and runs the event loop until the answer comes, as the game's own would run on.
    static int answerOf(GameBox* box) {
        std::optional<int> answer;
        box->ask([&answer](int given) { answer = given; });
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000))
            qWarning("no answer came");
        return answer.value_or(-1);
    }
    GameBox* question() {
        return new GameBox(QMessageBox::Question, QStringLiteral("Confirm"),
                           QStringLiteral("Again?"), QMessageBox::Yes | QMessageBox::No,
                           game.get());
    }

    std::unique_ptr<QWidget> game;
};

void GameBoxTest::init() {
    game = std::make_unique<QWidget>();
    game->resize(ClientWidth, ClientHeight);
    game->show();
    game->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
}

void GameBoxTest::itsFrameMeetsTheGamesCentre_data() {
    QTest::addColumn<QRect>("gameFrame");
    QTest::addColumn<QSize>("boxFrame");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("bare X server") << QRect(0, 0, 466, 312) << QSize(255, 84) << QPoint(105, 114);
    // openbox: 1 px sides, a 20 px title, a 5 px handle under the game, 1 px under the box
    QTest::newRow("openbox") << QRect(0, 0, 468, 337) << QSize(257, 105) << QPoint(105, 116);
    QTest::newRow("moved game") << QRect(300, 200, 468, 337) << QSize(257, 105) << QPoint(405, 316);
    QTest::newRow("box wider than the game")
        << QRect(0, 0, 100, 100) << QSize(200, 50) << QPoint(-50, 25);
}

void GameBoxTest::itsFrameMeetsTheGamesCentre() {
    QFETCH(QRect, gameFrame);
    QFETCH(QSize, boxFrame);
    QFETCH(QPoint, expected);
    const QPoint at = GameBox::centredFramePosition(gameFrame, boxFrame);
    QCOMPARE(at, expected);
    // the centres meet within the half pixel that odd sizes leave
    const QRect box(at, boxFrame);
    QVERIFY(qAbs((box.left() + box.right()) - (gameFrame.left() + gameFrame.right())) <= 1);
    QVERIFY(qAbs((box.top() + box.bottom()) - (gameFrame.top() + gameFrame.bottom())) <= 1);
}

void GameBoxTest::aLetterAnswersAtOnce_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("y") << Qt::Key_Y << int(QMessageBox::Yes);
    QTest::newRow("n") << Qt::Key_N << int(QMessageBox::No);
    QTest::newRow("Return") << Qt::Key_Return << int(QMessageBox::Yes);
    QTest::newRow("Escape") << Qt::Key_Escape << int(QMessageBox::No);
}

// Qt's own box answers a letter with an animated click 100 ms later; meanwhile the box stays,
// and the presses the player types right behind the answer go to it and are lost.
void GameBoxTest::aLetterAnswersAtOnce() {
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);
    GameBox* box = question();
    box->setDefaultButton(QMessageBox::Yes);
    bool stayedAfterTheKey = true, hadTheKeyboard = false;
    soon([&] {
        hadTheKeyboard = QTest::qWaitForWindowActive(box);
        QTest::keyClick(box, key);
        stayedAfterTheKey = box->isVisible();
        if (stayedAfterTheKey)
            box->done(QMessageBox::Cancel); // so that the test does not hang
    });
    const int answer = answerOf(box);
    QVERIFY(hadTheKeyboard);
    QVERIFY(!stayedAfterTheKey);
    QCOMPARE(answer, expected);
    QTRY_VERIFY(game->isActiveWindow()); // and the keyboard is back with the game
    delete box;
}

void GameBoxTest::aKeyHeldFromBeforeAnswersNothing_data() {
    // what the box gets of a y held since before it came: P a press, R a release, * one that Qt
    // marks as a repeat, then its time
    QTest::addColumn<QString>("held");
    QTest::newRow("repeats as Qt marks them") << "P*700 P*740 P*780 R820";
    // (the X server's repeat, whose two halves Qt under load could not pair)
    QTest::newRow("a repeat as a release and a press at one time") << "R700 P700 R740 P740 R900";
}

// A key held since before the box came answers nothing, repeating or let go; the next press
// of it does.
void GameBoxTest::aKeyHeldFromBeforeAnswersNothing() {
    QFETCH(QString, held);
    GameBox* box = question();
    bool stayed = false, hadTheKeyboard = false;
    soon([&] {
        hadTheKeyboard = QTest::qWaitForWindowActive(box);
        QWidget* to = box->focusWidget() ? box->focusWidget() : box;
        const auto send = [to](QEvent::Type type, bool repeated, quint64 time) {
            QKeyEvent key(type, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), repeated);
            key.setTimestamp(time);
            QApplication::sendEvent(to, &key);
        };
        for (const QString& step : held.split(QLatin1Char(' '))) {
            const bool repeated = step.at(1) == QLatin1Char('*');
            send(step.at(0) == QLatin1Char('P') ? QEvent::KeyPress : QEvent::KeyRelease, repeated,
                 step.mid(repeated ? 2 : 1).toULongLong());
        }
        stayed = box->isVisible();
        send(QEvent::KeyPress, false, 2000);
        send(QEvent::KeyRelease, false, 2040);
        if (box->isVisible())
            box->done(QMessageBox::Cancel); // so that the test does not hang
    });
    const int answer = answerOf(box);
    QVERIFY(hadTheKeyboard);
    QVERIFY2(stayed, "the held key answered");
    QCOMPARE(answer, int(QMessageBox::Yes));
    delete box;
}

void GameBoxTest::aMoveAtTheBoxGoesNoFurther_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("d") << Qt::Key_D << Qt::KeyboardModifiers();
    QTest::newRow("a") << Qt::Key_A << Qt::KeyboardModifiers();
    QTest::newRow("Shift+W") << Qt::Key_W << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// One of the game's moves that reaches the box answers nothing and goes no further: not to what
// watches the application's keys from before the box (as a screen reader's bridge does, which
// echoed each one over the box's reading). The box's own letters do go on, and answer.
void GameBoxTest::aMoveAtTheBoxGoesNoFurther() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    struct Watch final : QObject {
        QList<int> seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!watched->isWindowType() || event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Shift)
                seen.append(key);
            return false;
        }
    } watch;
    // the game's moves, as the game window has them
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_D, Qt::Key_W})
        (new QShortcut(game.get()))
            ->setKeys({QKeySequence(letter), QKeySequence(Qt::SHIFT | letter)});
    qApp->installEventFilter(&watch);
    GameBox* box = question();
    bool stayed = false, hadTheKeyboard = false;
    soon([&] {
        hadTheKeyboard = QTest::qWaitForWindowActive(box);
        QTest::keyClick(box->windowHandle(), key, modifiers);
        stayed = box->isVisible();
        QTest::keyClick(box->windowHandle(), Qt::Key_Y);
        if (box->isVisible())
            box->done(QMessageBox::Cancel); // so that the test does not hang
    });
    const int answer = answerOf(box);
    qApp->removeEventFilter(&watch);
    QVERIFY(hadTheKeyboard);
    QVERIFY2(stayed, "the movement letter answered");
    QCOMPARE(watch.seen, QList<int>{Qt::Key_Y});
    QCOMPARE(answer, int(QMessageBox::Yes));
    delete box;
}

void GameBoxTest::itIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("the win") << QStringLiteral("zrout");
    QTest::newRow("the question") << QStringLiteral("Confirm");
    QTest::newRow("the Czech question") << QStringLiteral(u"Potvrzení");
}

// A window manager's title bar holds the title beside a window menu or icon and up to three
// buttons; a box no wider than its text leaves the title out (openbox shows "..").
void GameBoxTest::itIsWideEnoughForItsTitle() {
    QFETCH(QString, title);
    GameBox box(QMessageBox::NoIcon, title, QStringLiteral(u"Dokázal jsi to!"), QMessageBox::Ok,
                game.get());
    soon([&] { box.done(QMessageBox::Ok); }, 50);
    answerOf(&box);
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 4 * 24;
    QVERIFY2(box.width() >= needed,
             qPrintable(QStringLiteral("%1 px wide, %2 needed").arg(box.width()).arg(needed)));
}

// While the player works in another window, a capture neither shows a box that takes his
// keyboard nor lets input reach the game; brought back, the game shows the box at once.
void GameBoxTest::aGameInTheBackgroundWaitsForThePlayer() {
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!game->isActiveWindow());

    auto* button = new QPushButton(QStringLiteral("&d"), game.get());
    button->show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });

    QPointer<GameBox> box = question();
    // if the box never comes, or never goes, the test fails rather than hangs
    soon(
        [&] {
            if (box && box->isVisible())
                box->done(QMessageBox::Cancel);
            else if (box)
                game->hide();
        },
        5000);
    bool shownWhileAway = true, boxHadTheKeyboard = false;
    soon(
        [&] {
            shownWhileAway = box->isVisible();
            // input to the game while it waits goes nowhere
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(game.get(), Qt::Key_Space);
            game->activateWindow(); // the player comes back
        },
        100);
    soon(
        [&] {
            boxHadTheKeyboard = box->isVisible() && QTest::qWaitForWindowActive(box);
            QTest::keyClick(box, Qt::Key_Y);
        },
        600);
    const int answer = answerOf(box);
    delete box;
    QVERIFY(!shownWhileAway);
    QCOMPARE(clicks, 0);
    QVERIFY(boxHadTheKeyboard);
    QCOMPARE(answer, int(QMessageBox::Yes));
}

void GameBoxTest::aGameClosedWhileWaitingAnswersNothing() {
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    GameBox* box = question();
    bool shown = false;
    soon([&] { game->hide(); }, 50);
    connect(box, &QDialog::finished, [&] { shown = true; });
    QCOMPARE(answerOf(box), int(QMessageBox::Cancel));
    QVERIFY(!shown);
    delete box;
}

// A window system's close (Alt+F4, the title bar's button) arrives as QWindow::close(), which is
// what Qt's Wayland platform calls. The box's native window must outlive the close: destroyed
// in the middle of the window system's events, it was freed under a thread still using it.
void GameBoxTest::aCloseFromTheWindowSystemAnswersNoAndLeavesTheBoxItsWindow() {
    GameBox* box = question();
    bool hadTheKeyboard = false, keptItsWindow = false;
    soon([&] {
        hadTheKeyboard = QTest::qWaitForWindowActive(box);
        box->windowHandle()->close();
        keptItsWindow = box->windowHandle() && box->windowHandle()->handle();
        if (box->isVisible())
            box->done(QMessageBox::Cancel); // so that the test does not hang
    });
    const int answer = answerOf(box);
    QVERIFY(hadTheKeyboard);
    QCOMPARE(answer, int(QMessageBox::No));
    QVERIFY(box->isHidden());
    QVERIFY(keptItsWindow);
    delete box;
}

QTEST_MAIN(GameBoxTest)
#include "gamebox_test.moc"
