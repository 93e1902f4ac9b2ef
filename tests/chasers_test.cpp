#include "fakes.h"

#include <QTest>

class ChasersTest : public QObject {
    Q_OBJECT

private slots:
    void aChaserStepsLopsidedlyTowardTheTarget_data();
    void aChaserStepsLopsidedlyTowardTheTarget();
    void eachTickReseedsAndDrawsBothSteps();
    void aChaserOnTheTargetStandsAndCatches_data();
    void aChaserOnTheTargetStandsAndCatches();
    void anEdgeOnlyTouchIsNoCapture();
    void bothChasersStopBeforeTheQuestion();
    void chasersCatchFarOutsideTheWindow();
    void chasersOverlappingEachOtherIsNothing();
    void chasersTickingOnAClockThatStandsStillStepIndependently();
};

void ChasersTest::aChaserStepsLopsidedlyTowardTheTarget_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    // target 100 on both axes
    for (int step = 0; step <= 9; ++step) {
        const QByteArray s = QByteArray::number(step);
        // From 95, step 7 reaches 102, and the second test takes the 7 back, giving 95; step 5
        // lands exactly on 100, where neither test moves it again.
        QTest::newRow("left of the target, step " + s)
            << true << 95 << step << (step <= 5 ? 95 + step : 95);
        QTest::newRow("right of the target, step " + s) << true << 105 << step << 105 - step;
        // The vertical tests run in the opposite order, so here the overshoot from the larger
        // coordinate is the one undone: 105 - 7 = 98, then back to 105.
        QTest::newRow("below the target, step " + s)
            << false << 105 << step << (step <= 5 ? 105 - step : 105);
        QTest::newRow("above the target, step " + s) << false << 95 << step << 95 + step;
    }
}

void ChasersTest::aChaserStepsLopsidedlyTowardTheTarget() {
    QFETCH(bool, horizontal);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, to);
    Rig rig;
    rig.setUp(100, 100);
    // the other axis sits on the target, so it does not move whatever its step
    rig.game.place(PieceId::Stihac, horizontal ? from : 100, horizontal ? 100 : from);
    rig.random.draws = horizontal ? std::deque{step, 7} : std::deque{7, step};
    rig.run(rig.game.Timer2Timer());
    const Piece& chaser = rig.game.piece(PieceId::Stihac);
    QCOMPARE(horizontal ? chaser.Left : chaser.Top, to);
    QCOMPARE(horizontal ? chaser.Top : chaser.Left, 100);
}

void ChasersTest::eachTickReseedsAndDrawsBothSteps() {
    Rig rig;
    rig.setUp(300, 300);
    rig.random.asked.clear();
    rig.random.seedings = 0;
    rig.random.draws = {3, 4, 5, 6};
    const int left = rig.game.piece(PieceId::Stihac1).Left;
    const int top = rig.game.piece(PieceId::Stihac1).Top;
    rig.run(rig.game.Timer2Timer());
    const Changes changes = rig.run(rig.game.Timer3Timer());
    QCOMPARE(rig.random.seedings, 2);
    QCOMPARE(rig.random.asked, (QList{10, 10, 10, 10}));
    // stihac1 was parked at (-1000, 1000): right by 5, up by 6
    QCOMPARE(rig.game.piece(PieceId::Stihac1).Left, left + 5);
    QCOMPARE(rig.game.piece(PieceId::Stihac1).Top, top - 6);
    QVERIFY(changes.has(PieceId::Stihac1) && !changes.has(PieceId::Stihac));
}

void ChasersTest::aChaserOnTheTargetStandsAndCatches_data() {
    addAnswerRows();
}

void ChasersTest::aChaserOnTheTargetStandsAndCatches() {
    QFETCH(ModalResult, answer);
    Rig rig;
    rig.setUp(150, 150);
    rig.game.place(PieceId::Stihac1, 150, 150);
    // the new game's draws put the player back where he stood
    rig.random.draws = {9, 9, 50, 100, 0, 0};
    rig.host.answers = {answer};
    int left = 0;
    rig.host.whileOpen = [&] { left = rig.game.piece(PieceId::Stihac1).Left; };
    const Changes changes = rig.run(rig.game.Timer3Timer());
    QCOMPARE(left, 150);
    QCOMPARE(rig.host.shown, QStringList{QStringLiteral(u"Dostali tě, ještě jednou?")});
    QCOMPARE(rig.host.closes, answer == ModalResult::Yes ? 0 : 1);
    QCOMPARE(rig.timer2.enabled && rig.timer3.enabled, answer == ModalResult::Yes);
    // a new game is told apart even where no piece of the player's changed
    QCOMPARE(changes.started(), answer == ModalResult::Yes);
    QVERIFY(!changes.has(PieceId::Zrout));
    if (answer == ModalResult::Yes)
        QCOMPARE(rig.game.piece(PieceId::Stihac).Left, 50); // a new game from the draws
}

void ChasersTest::anEdgeOnlyTouchIsNoCapture() {
    Rig rig;
    rig.setUp(150, 150);
    rig.game.place(PieceId::Stihac, 175, 150); // Left on the player's Right, same Top
    rig.random.draws = {0, 0};
    rig.run(rig.game.Timer2Timer());
    QCOMPARE(rig.game.piece(PieceId::Stihac).Left, 175);
    QVERIFY(rig.host.shown.isEmpty());
    QVERIFY(rig.timer2.enabled && rig.timer3.enabled);

    rig.random.draws = {1, 0}; // one pixel of overlap is enough
    rig.run(rig.game.Timer2Timer());
    QCOMPARE(rig.host.shown.size(), 1);
}

void ChasersTest::bothChasersStopBeforeTheQuestion() {
    Rig rig;
    rig.setUp(150, 150);
    rig.game.place(PieceId::Stihac, 150, 150);
    rig.game.place(PieceId::Stihac1, 150, 150);
    bool running = true;
    rig.host.whileOpen = [&] { running = rig.timer2.enabled || rig.timer3.enabled; };
    rig.run(rig.game.Timer2Timer());
    QVERIFY(!running);
    QCOMPARE(rig.host.shown.size(), 1);
}

void ChasersTest::chasersCatchFarOutsideTheWindow() {
    Rig rig;
    rig.setUp(-40000, 60000);
    rig.game.place(PieceId::Stihac, -40100, 60100);
    int ticks = 0;
    while (rig.host.shown.isEmpty() && ticks < 1000) {
        rig.run(rig.game.Timer2Timer());
        ++ticks;
    }
    QCOMPARE(rig.host.shown.size(), 1);
    QVERIFY(ticks > 10); // 100 px each way at no more than 9 px a tick
}

void ChasersTest::chasersOverlappingEachOtherIsNothing() {
    Rig rig;
    rig.setUp(300, 300);
    rig.game.place(PieceId::Stihac, 100, 100);
    rig.game.place(PieceId::Stihac1, 100, 100);
    rig.run(rig.game.Timer2Timer());
    rig.run(rig.game.Timer3Timer());
    QVERIFY(rig.host.shown.isEmpty());
}

// Two timers that tick within one step of a coarse clock seed from the same reading: their
// chasers must still take unrelated steps, equal only as often as chance makes them (1 in 100).
void ChasersTest::chasersTickingOnAClockThatStandsStillStepIndependently() {
    ClockRandom random([] { return std::uint64_t(1'700'000'000'000); });
    Game game(random);
    game.FormCreate();
    game.place(PieceId::Zrout, 0, 0);
    game.place(PieceId::Stihac, -1'000'000, -1'000'000); // steps +x, +y
    game.place(PieceId::Stihac1, 1'000'000, 1'000'000);  // steps -x, -y
    const int pairs = 2000;
    int equal = 0;
    for (int i = 0; i < pairs; ++i) {
        const Piece a = game.piece(PieceId::Stihac), b = game.piece(PieceId::Stihac1);
        game.Timer2Timer();
        game.Timer3Timer();
        const int ax = game.piece(PieceId::Stihac).Left - a.Left;
        const int ay = game.piece(PieceId::Stihac).Top - a.Top;
        const int bx = b.Left - game.piece(PieceId::Stihac1).Left;
        const int by = b.Top - game.piece(PieceId::Stihac1).Top;
        equal += ax == bx && ay == by;
    }
    QVERIFY(!game.waitingOn());
    // (about 20 by chance; the same seed for both would make all 2000 equal)
    QVERIFY2(equal < 60,
             qPrintable(QStringLiteral("%1 of %2 tick pairs equal").arg(equal).arg(pairs)));
}

// No application object is needed, since only the rules and fakes run here.
QTEST_APPLESS_MAIN(ChasersTest)
#include "chasers_test.moc"
