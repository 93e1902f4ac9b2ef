/*
 * Checks what Game::start() sets and what it leaves alone. Scripted draws pin the exact places of
 * the player and both chasers, and a long run of seeded starts checks their ranges. The remaining
 * tests first bring the game into a played state through its click and timer handlers, then begin
 * a new game and look at the dots, the chaser timers, the direction and the caption.
 */
#include "fakes.h"

#include <QTest>

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void theFourDrawsPlaceThePlayerAndChasers_data();
    void theFourDrawsPlaceThePlayerAndChasers();
    void placesStayInRangeAndChasersMirrorEachOther();
    void everyDotIsShownAgain();
    void theChaserTimersRunAgainWithoutRestartingRunningOnes();
    void directionAndCaptionAreLeftAlone();
};

void StartTest::theFourDrawsPlaceThePlayerAndChasers_data() {
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("expected"); // player L,T; stihac L,T; stihac1 L,T
    // The draws are added to 100, 50, 50 and 30, and stihac1 mirrors stihac at 400 - Left, 300 -
    // Top. In the next row 199, 199, 49, 49 give 299,249 and 99,79, then 301,221.
    QTest::newRow("lowest") << QList{0, 0, 0, 0} << QList{100, 50, 50, 30, 350, 270};
    QTest::newRow("highest") << QList{199, 199, 49, 49} << QList{299, 249, 99, 79, 301, 221};
    // Here stihac1 lands 2 to the right of the player and 9 above; the places are expected as
    // drawn, with no second try.
    QTest::newRow("overlapping start")
        << QList{199, 199, 49, 30} << QList{299, 249, 99, 60, 301, 240};
}

void StartTest::theFourDrawsPlaceThePlayerAndChasers() {
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, expected);
    Rig rig;
    rig.random.draws.assign(draws.begin(), draws.end());
    rig.game.start();
    QCOMPARE(rig.random.seedings, 1);
    // Comparing the whole list fixes the order of the draws and their bounds, and fails if start()
    // draws a fifth time.
    QCOMPARE(rig.random.asked, (QList{200, 200, 50, 50}));
    const Game& g = rig.game;
    const QList<int> places{g.piece(PieceId::Zrout).Left,   g.piece(PieceId::Zrout).Top,
                            g.piece(PieceId::Stihac).Left,  g.piece(PieceId::Stihac).Top,
                            g.piece(PieceId::Stihac1).Left, g.piece(PieceId::Stihac1).Top};
    QCOMPARE(places, expected);
    QCOMPARE(g.targetX(), expected[0]);
    QCOMPARE(g.targetY(), expected[1]);
}

void StartTest::placesStayInRangeAndChasersMirrorEachOther() {
    // A counter replaces the clock, so the starts do not depend on when the test runs.
    std::uint64_t seed = 1;
    ClockRandom random([&seed] { return seed++; });
    Game game(random);
    for (int i = 0; i < 5000; ++i) {
        game.start();
        const Piece& p = game.piece(PieceId::Zrout);
        const Piece& c1 = game.piece(PieceId::Stihac);
        const Piece& c2 = game.piece(PieceId::Stihac1);
        QVERIFY(p.Left >= 100 && p.Left <= 299 && p.Top >= 50 && p.Top <= 249);
        QVERIFY(c1.Left >= 50 && c1.Left <= 99 && c1.Top >= 30 && c1.Top <= 79);
        QVERIFY(c2.Left >= 301 && c2.Left <= 350 && c2.Top >= 221 && c2.Top <= 270);
        QCOMPARE(c1.Left + c2.Left, 400);
        QCOMPARE(c1.Top + c2.Top, 300);
        QCOMPARE(game.targetX(), p.Left);
        QCOMPARE(game.targetY(), p.Top);
    }
}

void StartTest::everyDotIsShownAgain() {
    Rig rig;
    // Eat dots 1 and 4 by walking onto their centres.
    rig.setUp(56, 128);
    rig.run(rig.game.Button2Click());
    rig.game.place(PieceId::Zrout, 75, 195);
    rig.run(rig.game.Button1Click());
    // Without these two checks the test could pass with no dot ever eaten.
    QVERIFY(!rig.game.dot(0).Visible);
    QVERIFY(!rig.game.dot(3).Visible);

    rig.game.start();
    const Changes changes = rig.game.takeChanges();
    for (int i = 0; i < DotCount; ++i)
        QVERIFY(rig.game.dot(i).Visible);
    QVERIFY(changes.has(PieceId::Dot1) && changes.has(PieceId::Dot4));
    QVERIFY(!changes.has(PieceId::Dot2)); // shown all along: nothing to redraw
}

void StartTest::theChaserTimersRunAgainWithoutRestartingRunningOnes() {
    Rig rig;
    rig.run(rig.game.FormCreate());
    QVERIFY(rig.timer2.enabled && rig.timer3.enabled);
    QCOMPARE(rig.timer2.starts, 0); // already running at creation: left as they were

    // a capture stops them, and the Yes that starts a new game starts them again
    rig.game.place(PieceId::Stihac, rig.game.targetX(), rig.game.targetY());
    rig.host.answers = {ModalResult::Yes};
    bool stoppedUnderTheQuestion = false;
    // Looks at the timers while the question is still open, because by the time run() returns the
    // Yes has switched them on again.
    rig.host.whileOpen = [&] {
        stoppedUnderTheQuestion = !rig.timer2.enabled && !rig.timer3.enabled;
    };
    rig.run(rig.game.Timer2Timer());
    QVERIFY(stoppedUnderTheQuestion);
    QVERIFY(rig.timer2.enabled && rig.timer3.enabled);
    QCOMPARE(rig.timer2.starts, 1);
    QCOMPARE(rig.timer3.starts, 1);
}

void StartTest::directionAndCaptionAreLeftAlone() {
    Rig rig;
    rig.run(rig.game.FormCreate());
    QCOMPARE(rig.game.direction(), Direction::None);
    QCOMPARE(rig.game.piece(PieceId::Zrout).Caption, "<");

    rig.run(rig.game.Button4Click());
    rig.run(rig.game.Timer1Timer());
    // Saved after the turn and the tick, so start() is held to the caption of that moment and not
    // to the first "<".
    const std::string caption = rig.game.piece(PieceId::Zrout).Caption;
    rig.game.start();
    QCOMPARE(rig.game.direction(), Direction::Down);
    QCOMPARE(rig.game.piece(PieceId::Zrout).Caption, caption);
    QVERIFY(!rig.game.takeChanges().caption());
}

QTEST_APPLESS_MAIN(StartTest)
#include "start_test.moc"
