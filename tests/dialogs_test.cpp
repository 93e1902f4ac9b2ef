/*
 * Plays the real form to a capture or a win and checks the boxes that open, the state of the game
 * behind them and what the answer leads to. startGame scripts the random draws so that the
 * starting places are known. answerBoxes sets a polling timer that finds the open box, notes it in
 * boxes and presses the next answer, while the test itself waits in Qt's event loop. The watcher
 * and the notes are shared by the tests, so cleanup resets them after every row.
 */
#include "Unit2.h"
#include "fakes.h"
#include "look.h"
#include "style.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The end-of-game boxes as real message boxes on the offscreen platform, found and answered
// by the test as a user would answer them.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useGameLook(); }
    void cleanup();
    void aCaptureAsksOnceAndFreezesAllButTheMouth_data();
    void aCaptureAsksOnceAndFreezesAllButTheMouth();
    void aWinShowsTheMessageThenAsks_data();
    void aWinShowsTheMessageThenAsks();
    void theQuestionIconIsLoadedOnlyOnce();

private:
    // A copy of what the box showed and which timers ran, taken before the answer, since the box
    // may be gone when the test compares.
    struct Box {
        QString title, text, face;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        bool chasersRunning, mouthRunning;
    };
    // Answers every box that opens with the next button of the list, noting what it saw.
    void answerBoxes(QList<QMessageBox::StandardButton> answers,
                     std::function<void()> whileOpen = {});
    void startGame(QList<int> draws);
    QPoint player() const { return form->zrout->pos(); }

    // Declared ahead of form, so that it is destroyed after the form that was built with it.
    ScriptedRandom random;
    std::unique_ptr<TForm2> form;
    // Its size is also the position of the next answer in the list.
    QList<Box> boxes;
    QTimer watcher;
};

// The watcher outlives a row, so its connection has to go: otherwise the next row would run the
// old lambda too, with the old answers and references to locals that no longer exist. It stops
// before form is reset because the lambda reads form.
void DialogsTest::cleanup() {
    watcher.stop();
    watcher.disconnect();
    boxes.clear();
    form.reset();
}

void DialogsTest::startGame(QList<int> draws) {
    // Game::start draws the player's left and top, then the first chaser's. {199, 199, 49, 30}
    // gives the player 199 + 100 = 299 and 199 + 50 = 249, the first chaser 99 and 60, and its
    // mirror image stihac1 400 - 99 = 301 and 300 - 60 = 240.
    random.draws.assign(draws.begin(), draws.end());
    form = std::make_unique<TForm2>(random);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void DialogsTest::answerBoxes(QList<QMessageBox::StandardButton> answers,
                              std::function<void()> whileOpen) {
    watcher.setInterval(10);
    // answers and whileOpen are captured by value, because the lambda runs long after this call
    // has returned.
    connect(&watcher, &QTimer::timeout, this, [this, answers, whileOpen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Does nothing without a box, with one already dealt with, or when the answers are used
        // up.
        if (!box || box->property("answered").toBool() || answers.size() <= boxes.size())
            return;
        // Set before whileOpen, which may wait in the event loop: the watcher then fires again
        // with the same box still open and must not answer it twice.
        box->setProperty("answered", true);
        boxes << Box{box->windowTitle(),
                     box->text(),
                     box->buttons().constFirst()->font().family(),
                     box->icon(),
                     box->standardButtons(),
                     form->Timer2->isActive() || form->Timer3->isActive(),
                     form->Timer1->isActive()};
        if (whileOpen)
            whileOpen();
        // The box has just been added to boxes, so the first one takes answers[0].
        const QMessageBox::StandardButton answer = answers[boxes.size() - 1];
        if (answer == QMessageBox::NoButton) // stands for the Escape key
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(answer)->click();
    });
    watcher.start();
}

void DialogsTest::aCaptureAsksOnceAndFreezesAllButTheMouth_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes") << QMessageBox::Yes;
    QTest::newRow("No") << QMessageBox::No;
    QTest::newRow("Escape") << QMessageBox::NoButton;
}

void DialogsTest::aCaptureAsksOnceAndFreezesAllButTheMouth() {
    QFETCH(QMessageBox::StandardButton, answer);
    // The player starts at (299, 249) under stihac1 at (301, 240): its first tick catches him.
    startGame({199, 199, 49, 30});
    form->Button2->click(); // (304, 249): still under the chaser, and the mouth now moves

    QPoint playerWhileOpen, chaserBefore, chaserAfter;
    QStringList captions;
    answerBoxes({answer}, [&] {
        chaserBefore = form->stihac1->pos();
        const QPoint before = player();
        // Key and mouse go to the window handle and not to a widget, so they pass through Qt's
        // modal blocking as a user's input would. Button1->click() would go round it.
        QTest::simulateEvent(form->windowHandle(), true, Qt::Key_D, {}, "d", false);
        QTest::simulateEvent(form->windowHandle(), false, Qt::Key_D, {}, "d", false);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          form->Button1->geometry().center());
        playerWhileOpen = player() - before;
        // Half a second of samples, keeping a caption only when it differs from the last one kept;
        // two or more show that the mouth went on moving.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(100);
            if (captions.isEmpty() || captions.last() != form->zrout->text())
                captions << form->zrout->text();
        }
        chaserAfter = form->stihac1->pos();
    });
    // The count rises before whileOpen has run, but the callback runs nested inside this wait, so
    // its notes are complete when the wait returns.
    QTRY_COMPARE(boxes.size(), 1);
    QTest::qWait(400); // no second question, from either chaser

    QCOMPARE(boxes.size(), 1);
    const Box& box = boxes[0];
    QCOMPARE(box.title, QStringLiteral("Confirm"));
    QCOMPARE(box.text, QStringLiteral(u"Dostali tě, ještě jednou?"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!box.chasersRunning);
    QVERIFY(box.mouthRunning);
    QCOMPARE(playerWhileOpen, QPoint()); // neither the key nor the click got through
    QCOMPARE(chaserAfter, chaserBefore);
    QVERIFY2(captions.size() >= 2, qPrintable(captions.join(' ')));

    if (answer == QMessageBox::Yes) {
        QVERIFY(form->isVisible());
        QVERIFY(form->Timer2->isActive() && form->Timer3->isActive());
        // A new game sets the target to the player's new place.
        QCOMPARE(form->game().targetX(), form->zrout->x());
        QVERIFY(form->isActiveWindow()); // keys reach the game again
    } else {
        // The window closes only after the handler has gone on from the answer, hence the wait.
        QTRY_VERIFY(!form->isVisible());
    }
}

void DialogsTest::aWinShowsTheMessageThenAsks_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes") << QMessageBox::Yes;
    QTest::newRow("No") << QMessageBox::No;
}

void DialogsTest::aWinShowsTheMessageThenAsks() {
    QFETCH(QMessageBox::StandardButton, answer);
    startGame({0, 0, 0, 0}); // player at (100, 50), chasers in the corners
    // The watcher must be set before the walk, but it answers nothing until the event loop runs in
    // QTRY_COMPARE below.
    answerBoxes({QMessageBox::Ok, answer});

    // Walk through every dot's centre by clicks, until the game is won (and its box opens: the
    // click that won returns with it open).
    const auto won = [] { return QApplication::activeModalWidget() != nullptr; };
    // Goes sideways first, then up or down, 5 px a click. The place must be a multiple of 5, as
    // the start (100, 50) is, or the loop would step back and forth over it for ever. won() is
    // asked before every click because click() would reach the button even behind a box. No events
    // are processed between clicks, so the chasers stand still.
    const auto walkTo = [this, won](int left, int top) {
        while (!won() && player() != QPoint(left, top)) {
            if (player().x() < left)
                form->Button2->click();
            else if (player().x() > left)
                form->Button1->click();
            else if (player().y() < top)
                form->Button4->click();
            else
                form->Button3->click();
        }
    };
    for (int i = 0; i < DotCount && !won(); ++i) {
        const TPoint centre = form->game().dot(i).Centre();
        // Rounds down to the 5 px grid, 252 to 250 for example. The player's corner ends at most 4
        // px left of and above the centre, so his 25 px still cover it.
        walkTo(centre.x / 5 * 5, centre.y / 5 * 5);
    }
    QTRY_COMPARE(boxes.size(), 2);

    QCOMPARE(boxes[0].title, QCoreApplication::applicationName());
    QCOMPARE(boxes[0].text, QStringLiteral(u"Dokázal jsi to!"));
    QCOMPARE(boxes[0].buttons, QMessageBox::Ok);
    QCOMPARE(boxes[1].text, QStringLiteral(u"Ještě jednou?"));
    QCOMPARE(boxes[1].icon, QMessageBox::Question);
    // Holds for the message as well as the question: the chasers have stopped before the first box
    // opens.
    for (const Box& box : boxes) {
        QVERIFY(!box.chasersRunning && box.mouthRunning);
        QCOMPARE(box.face, form->font().family()); // the window's face, not a second font
    }
    if (answer == QMessageBox::Yes) {
        // The walk hid the dots, so seeing them all again shows that a new game began.
        for (QWidget* dot : form->RadioButton)
            QVERIFY(dot->isVisible());
        QVERIFY(form->Timer2->isActive() && form->Timer3->isActive());
    } else {
        QTRY_VERIFY(!form->isVisible());
    }
}

// Looking it up again costs a search of the icon theme folders at every capture.
void DialogsTest::theQuestionIconIsLoadedOnlyOnce() {
    GameStyle style;
    const QIcon first = style.standardIcon(QStyle::SP_MessageBoxQuestion);
    QVERIFY(!first.isNull());
    // Equal cache keys mean the same icon was handed out again, not an equal one loaded anew. The
    // warning icon must differ, so the kept icon may not answer for other kinds.
    QCOMPARE(style.standardIcon(QStyle::SP_MessageBoxQuestion).cacheKey(), first.cacheKey());
    QVERIFY(style.standardIcon(QStyle::SP_MessageBoxWarning).cacheKey() != first.cacheKey());
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
