/*
 * Checks the player's caption, which a Timer1Timer() tick switches between a shut and an open
 * glyph chosen by the last move. Moves and ticks go through Rig::run(), and the caption is read
 * back from the piece after a tick. The player starts at (200, 10), clear of dots and chasers, so
 * no box interrupts a script.
 */
#include "fakes.h"

#include <QTest>

class MouthTest : public QObject {
    Q_OBJECT

private slots:
    void theMouthFollowsTheLastMove_data();
    void theMouthFollowsTheLastMove();
    void beforeAnyMoveTheMouthStaysShutAcrossGames();
    void onlyACaptionThatChangesIsReported();
};

void MouthTest::theMouthFollowsTheLastMove_data() {
    // A script of moves (a, d, w, s) and ticks (.); the captions after each tick.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("captions");
    QTest::newRow("no move") << "..."
                             << "<<<";
    // A tick opens the mouth if it shows the shut glyph of the current direction, and otherwise
    // shuts it. From the starting "<" a move down thus gives "l" first, then "v", then "l" again.
    QTest::newRow("down") << "s...."
                          << "lvlv";
    QTest::newRow("up") << "w..."
                        << "l^l";
    QTest::newRow("left") << "a..."
                          << "-<-";
    QTest::newRow("right") << "d..."
                           << "->-";
    // Left and right share the shut glyph "-", so after the turn the next tick opens at once to
    // ">".
    QTest::newRow("right while shut") << "a.d."
                                      << "->";
    QTest::newRow("right while open") << "a..d.."
                                      << "-<->";
    QTest::newRow("left to up") << "a..w.."
                                << "-<l^";
    QTest::newRow("down to right") << "s.d.."
                                   << "l->";
    QTest::newRow("moves between ticks") << "aw.sd.."
                                         << "l->";
}

void MouthTest::theMouthFollowsTheLastMove() {
    QFETCH(QString, script);
    QFETCH(QString, captions);
    Rig rig;
    rig.setUp(200, 10);
    QString seen;
    for (QChar c : script) {
        switch (c.unicode()) {
        case 'a':
            rig.run(rig.game.Button1Click());
            break;
        case 'd':
            rig.run(rig.game.Button2Click());
            break;
        case 'w':
            rig.run(rig.game.Button3Click());
            break;
        case 's':
            rig.run(rig.game.Button4Click());
            break;
        default:
            rig.run(rig.game.Timer1Timer());
            seen += QString::fromStdString(rig.game.piece(PieceId::Zrout).Caption);
        }
    }
    QCOMPARE(seen, captions);
}

void MouthTest::beforeAnyMoveTheMouthStaysShutAcrossGames() {
    Rig rig;
    rig.run(rig.game.FormCreate());
    for (int game = 0; game < 3; ++game) {
        rig.game.start();
        // Throws away what starting the game changed, so that empty() below judges the ticks
        // alone.
        rig.game.takeChanges();
        for (int tick = 0; tick < 4; ++tick)
            QVERIFY(rig.run(rig.game.Timer1Timer()).empty());
        QCOMPARE(rig.game.piece(PieceId::Zrout).Caption, "<");
    }
}

void MouthTest::onlyACaptionThatChangesIsReported() {
    Rig rig;
    rig.setUp(200, 10);
    rig.run(rig.game.Button1Click()); // "<" is the open glyph of left: the next tick shuts it
    QVERIFY(rig.run(rig.game.Timer1Timer()).caption());
    QVERIFY(rig.run(rig.game.Timer1Timer()).caption());
    // The caption goes from "<" to "-" here as well, but a tick reports that through caption() and
    // does not mark the piece itself as changed.
    QVERIFY(!rig.run(rig.game.Timer1Timer()).has(PieceId::Zrout));
}

QTEST_APPLESS_MAIN(MouthTest)
#include "mouth_test.moc"
