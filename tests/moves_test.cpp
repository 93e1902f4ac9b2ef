/*
 * Checks what the four move buttons do to the player, the dots and the end of the game.
 * Rig::setUp() starts a game with the chasers out of the way, a click handler makes the move, and
 * Rig::run() answers the boxes it opens and applies its timer changes. Dots are eaten by moves,
 * not by place(), so the tests put the player one step away and click. The expected positions
 * follow from a step of 5 pixels and a player 25 pixels square.
 */
#include "fakes.h"

#include <QTest>

using Click = Changes (Game::*)();

class MovesTest : public QObject {
    Q_OBJECT

private slots:
    void eachButtonMovesFivePixelsAndRecordsItsDirection_data();
    void eachButtonMovesFivePixelsAndRecordsItsDirection();
    void aDotIsEatenWhenItsCentreIsInsideThePlayer_data();
    void aDotIsEatenWhenItsCentreIsInsideThePlayer();
    void oneMoveEatsAtMostOneDot();
    void aDotCoveredAtStartIsEatenOnlyByAMoveThatStillCoversIt_data();
    void aDotCoveredAtStartIsEatenOnlyByAMoveThatStillCoversIt();
    void theLastDotWinsEvenUnderAChaser_data();
    void theLastDotWinsEvenUnderAChaser();
    void aMoveOntoAChaserDoesNotEndTheGame();
    void playGoesOnFarOutsideTheWindow();
    void positionsStopAtTheEndsOfTheIntegerRange();

private:
    // Eats dots 1 to 5 and leaves the player where a step left uncovers dot 6's centre and the
    // step back covers it.
    static void eatAllButTheLast(Rig& rig);
};

void MovesTest::eachButtonMovesFivePixelsAndRecordsItsDirection_data() {
    QTest::addColumn<Click>("click");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<char>("code");
    QTest::newRow("a") << &Game::Button1Click << -5 << 0 << 'l';
    QTest::newRow("d") << &Game::Button2Click << 5 << 0 << 'p';
    QTest::newRow("w") << &Game::Button3Click << 0 << -5 << 'h';
    QTest::newRow("s") << &Game::Button4Click << 0 << 5 << 'd';
}

void MovesTest::eachButtonMovesFivePixelsAndRecordsItsDirection() {
    QFETCH(Click, click);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(char, code);
    Rig rig;
    rig.setUp(200, 10);
    // Calls the row's handler through a pointer to member.
    const Changes changes = rig.run((rig.game.*click)());
    const Piece& player = rig.game.piece(PieceId::Zrout);
    QCOMPARE(player.Left, 200 + dx);
    QCOMPARE(player.Top, 10 + dy);
    QCOMPARE(rig.game.targetX(), player.Left);
    QCOMPARE(rig.game.targetY(), player.Top);
    QCOMPARE(rig.game.direction(), code);
    QVERIFY(changes.has(PieceId::Zrout));
    // A plain move reports the player's piece and neither a chaser, a new caption nor a new game.
    QVERIFY(!changes.has(PieceId::Stihac) && !changes.caption() && !changes.started());
}

void MovesTest::aDotIsEatenWhenItsCentreIsInsideThePlayer_data() {
    QTest::addColumn<int>("dot");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("eaten");
    // dot 1: centre (68, 140), 25 px; dot 4: centre (88, 208), 17 px
    QTest::newRow("dot 1, first column") << 0 << 44 << 128 << true;
    // The player covers Left to Left + 24, so centre 68 is inside for Left 44 to 68, and centre
    // 140 for Top 116 to 140.
    QTest::newRow("dot 1, last column") << 0 << 68 << 128 << true;
    QTest::newRow("dot 1, first row") << 0 << 56 << 116 << true;
    QTest::newRow("dot 1, last row") << 0 << 56 << 140 << true;
    // Right is 43 + 25 = 68, the centre itself, and Right is exclusive.
    QTest::newRow("dot 1, centre on Right") << 0 << 43 << 128 << false;
    QTest::newRow("dot 1, left of the centre") << 0 << 69 << 128 << false;
    QTest::newRow("dot 1, centre on Bottom") << 0 << 56 << 115 << false;
    QTest::newRow("dot 1, above the centre") << 0 << 56 << 141 << false;
    // The smaller dot goes by its own centre: 88 - 24 = 64 and 208 - 24 = 184 are the lowest
    // places that cover it.
    QTest::newRow("dot 4, corner") << 3 << 64 << 184 << true;
    QTest::newRow("dot 4, other corner") << 3 << 88 << 208 << true;
    QTest::newRow("dot 4, centre on Right") << 3 << 63 << 200 << false;
    QTest::newRow("dot 4, above the centre") << 3 << 80 << 209 << false;
}

void MovesTest::aDotIsEatenWhenItsCentreIsInsideThePlayer() {
    QFETCH(int, dot);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, eaten);
    Rig rig;
    // One step to the right of the place under test, because the click below moves 5 pixels left
    // before dots are checked.
    rig.setUp(left + 5, top);
    const Changes changes = rig.run(rig.game.Button1Click()); // arrives at (left, top)
    for (int i = 0; i < DotCount; ++i)
        QCOMPARE(rig.game.dot(i).Visible, i == dot ? !eaten : true);
    QCOMPARE(changes.has(dotId(dot)), eaten);
    QVERIFY(rig.host.shown.isEmpty());
}

void MovesTest::oneMoveEatsAtMostOneDot() {
    Rig rig;
    // Sweep the whole field row by row, restarting the dots at every row.
    for (int top = -30; top <= 320; top += 5) {
        rig.setUp(-30, top);
        // 100 steps of 5 pixels take the player from -30 to 470, past the right side of the field.
        for (int step = 0; step < 100; ++step) {
            int before = 0, after = 0;
            for (int i = 0; i < DotCount; ++i)
                before += rig.game.dot(i).Visible;
            rig.run(rig.game.Button2Click());
            for (int i = 0; i < DotCount; ++i)
                after += rig.game.dot(i).Visible;
            QVERIFY2(before - after <= 1, qPrintable(QStringLiteral("row %1").arg(top)));
        }
    }
}

void MovesTest::aDotCoveredAtStartIsEatenOnlyByAMoveThatStillCoversIt_data() {
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<bool>("eaten");
    // dot 3's centre (156, 92) is covered from Left 132..156, Top 68..92
    QTest::newRow("still covered after a step right") << QList{40, 30, 0, 0} << true;
    // A new game puts the player at 100 plus the first draw and 50 plus the second, here (156,
    // 80). The step leads to 161, beyond the last Left that covers the centre; the row above goes
    // from 140 to 145 and stays on it.
    QTest::newRow("uncovered by a step right") << QList{56, 30, 0, 0} << false;
}

void MovesTest::aDotCoveredAtStartIsEatenOnlyByAMoveThatStillCoversIt() {
    QFETCH(QList<int>, draws);
    QFETCH(bool, eaten);
    Rig rig;
    // The draws must be in place before FormCreate(), which uses them up as it starts the game.
    rig.random.draws.assign(draws.begin(), draws.end());
    rig.run(rig.game.FormCreate());
    QVERIFY(PtInRect(rig.game.piece(PieceId::Zrout).BoundsRect(), rig.game.dot(2).Centre()));
    // Starting on top of a dot does not eat it.
    QVERIFY(rig.game.dot(2).Visible);
    rig.run(rig.game.Button2Click());
    QCOMPARE(rig.game.dot(2).Visible, !eaten);
}

void MovesTest::eatAllButTheLast(Rig& rig) {
    const int lefts[] = {56, 240, 144, 80, 368};
    const int tops[] = {128, 48, 80, 200, 96};
    for (int i = 0; i < 5; ++i) {
        // The arrays hold the places of dots 1 to 5. The player is put 5 pixels to the right of
        // each, so the step left lines up both top-left corners and covers the dot's centre.
        rig.game.place(PieceId::Zrout, lefts[i] + 5, tops[i]);
        rig.run(rig.game.Button1Click());
    }
    // At Left 228 Right is 253 and the centre 248 is covered; a step left makes Right 248, which
    // is exclusive and uncovers it. place() eats nothing, so the dot is still there.
    rig.game.place(PieceId::Zrout, 228, 232); // dot 6's centre is (248, 240)
    QVERIFY(rig.host.shown.isEmpty());
}

void MovesTest::theLastDotWinsEvenUnderAChaser_data() {
    addAnswerRows();
}

void MovesTest::theLastDotWinsEvenUnderAChaser() {
    QFETCH(ModalResult, answer);
    Rig rig;
    rig.setUp(0, 0);
    eatAllButTheLast(rig);
    // If a move checked for a catch as well, this chaser would bring up a box other than the two
    // expected.
    rig.game.place(PieceId::Stihac, 228, 232); // where the winning move ends
    rig.run(rig.game.Button1Click());          // direction 'l', dot 6 not yet eaten
    QVERIFY(rig.game.dot(5).Visible);
    // One answer is enough for two boxes: the win is a message, and FakeHost takes from the list
    // for questions only.
    rig.host.answers = {answer};
    // Set only now, since the game started in setUp() would have used them up. Zeros put the
    // player of a new game at (100, 50).
    rig.random.draws = {0, 0, 0, 0};
    QList<bool> chasersDuringDialogs;
    QList<char> directionDuringDialogs;
    // Runs once per box before its answer, so each list gets one entry for the message and one for
    // the question. Rig::run() applies timer changes before it opens a box, so the timers are
    // already up to date.
    rig.host.whileOpen = [&] {
        chasersDuringDialogs << (rig.timer2.enabled || rig.timer3.enabled);
        directionDuringDialogs << rig.game.direction();
    };

    rig.run(rig.game.Button2Click()); // onto dot 6
    QCOMPARE(rig.host.shown,
             (QStringList{QStringLiteral(u"Dokázal jsi to!"), QStringLiteral(u"Ještě jednou?")}));
    QCOMPARE(chasersDuringDialogs, (QList{false, false}));
    QCOMPARE(directionDuringDialogs, (QList{'l', 'l'})); // recorded only after the questions
    // The interrupted move is finished after the last answer, even if that answer began a new
    // game.
    QCOMPARE(rig.game.direction(), 'p');
    if (answer == ModalResult::Yes) {
        QCOMPARE(rig.host.closes, 0);
        for (int i = 0; i < DotCount; ++i)
            QVERIFY(rig.game.dot(i).Visible);
        QVERIFY(rig.timer2.enabled && rig.timer3.enabled);
        QCOMPARE(rig.game.piece(PieceId::Zrout).Left, 100); // the new game's place
        QCOMPARE(rig.game.targetX(), 100);
        QCOMPARE(rig.game.targetY(), 50);
    } else {
        // No and Escape end alike: one close, and the chasers stay stopped.
        QCOMPARE(rig.host.closes, 1);
        QVERIFY(!rig.timer2.enabled && !rig.timer3.enabled);
    }
}

void MovesTest::aMoveOntoAChaserDoesNotEndTheGame() {
    Rig rig;
    rig.setUp(200, 10);
    // Exactly where the step right ends, so the two overlap completely and still no box opens.
    rig.game.place(PieceId::Stihac, 205, 10);
    rig.run(rig.game.Button2Click());
    QVERIFY(rig.host.shown.isEmpty());
    QVERIFY(rig.timer2.enabled && rig.timer3.enabled);
}

void MovesTest::playGoesOnFarOutsideTheWindow() {
    Rig rig;
    rig.setUp(0, 0);
    for (int i = 0; i < 10000; ++i)
        rig.run(rig.game.Button1Click());
    for (int i = 0; i < 8000; ++i)
        rig.run(rig.game.Button4Click());
    // 10000 steps of 5 to the left and 8000 down: the field's edges do not stop the player, and
    // both values are beyond what 16 bits could hold.
    QCOMPARE(rig.game.piece(PieceId::Zrout).Left, -50000);
    QCOMPARE(rig.game.piece(PieceId::Zrout).Top, 40000);
    QCOMPARE(rig.game.targetX(), -50000);
    QCOMPARE(rig.game.targetY(), 40000);
}

void MovesTest::positionsStopAtTheEndsOfTheIntegerRange() {
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    Rig rig;
    // Leaves less than a step of room both ways: 2 pixels before Right reaches the largest integer
    // and 2 before Top reaches the smallest. The moves must be cut short there, as signed overflow
    // is undefined.
    rig.setUp(highest - 27, lowest + 2);
    rig.run(rig.game.Button2Click());
    rig.run(rig.game.Button3Click());
    const Piece& player = rig.game.piece(PieceId::Zrout);
    QCOMPARE(player.Left, highest - 25); // Right is then exactly the largest integer
    QCOMPARE(player.Top, lowest);
    QCOMPARE(player.BoundsRect().Right, highest);
    // At the limit another step right changes nothing, while the step left that follows moves the
    // full 5 pixels, from highest - 25 to highest - 30.
    rig.run(rig.game.Button2Click());
    QCOMPARE(player.Left, highest - 25);
    QCOMPARE(rig.game.targetX(), highest - 25);
    rig.run(rig.game.Button1Click());
    QCOMPARE(player.Left, highest - 30);
}

QTEST_APPLESS_MAIN(MovesTest)
#include "moves_test.moc"
