#include "fakes.h"
#include "play.h"

#include <QTest>

#include <array>
#include <map>

using namespace Qt::StringLiterals;

// A window that keeps what play showed it and answers its questions as FakeHost does.
class FakeWindow final : public Window {
public:
    struct Shown {
        int left = 0, top = 0;
        bool visible = true;
    };
    std::map<PieceId, Shown> places;
    QString mouth;
    std::array<int, 3> starts{};
    std::array<bool, 3> running{};
    QStringList lines;
    FakeHost boxes; // what the boxes showed and how they are answered
    int closes = 0;

    void place(PieceId piece, int left, int top, bool visible) override {
        places[piece] = {left, top, visible};
    }
    void caption(const std::string& utf8) override { mouth = QString::fromStdString(utf8); }
    void runTimer(int timer, bool on) override {
        starts[std::size_t(timer)] += on;
        running[std::size_t(timer)] = on;
    }
    void message(const std::string& text) override { boxes.ShowMessage(text); }
    ModalResult question(const std::string& text) override { return boxes.MessageDlg(text); }
    void close() override { ++closes; }
    bool tracing() const override { return true; }
    void trace(const std::string& line) override { lines << QString::fromStdString(line); }
};

// Play with the player at (200, 100) and the chasers parked far off, as the window last saw them.
struct Table {
    ScriptedRandom random;
    FakeWindow window;
    Play play{random, window};

    Table() {
        random.draws = {100, 50, 0, 0}; // the player at 200, 100; stihac at 50, 30
        play.open(7);
        park();
    }
    void park() {
        play.game().place(PieceId::Stihac, -1000, -1000);
        play.game().place(PieceId::Stihac1, -1000, 1000);
        play.game().takeChanges();
    }
    const Piece& player() const { return play.game().piece(PieceId::Zrout); }
    // The chaser stihac onto the player, caught at its next tick.
    void catchAtTheNextTick() {
        play.game().place(PieceId::Stihac, player().Left, player().Top);
        play.game().takeChanges();
    }
    // The player through every dot's centre, a step right onto each.
    void eatEveryDot() {
        for (int i = 0; i < DotCount; ++i) {
            const TPoint centre = play.game().dot(i).Centre();
            play.game().place(PieceId::Zrout, centre.x - 12 - MoveStep, centre.y - 12);
            play.handle(Event::Right);
        }
    }
};

class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowOpensWithItsTimersRunningAndTheFirstGameShown();
    void inputUnderAQuestionChangesNothing_data();
    void inputUnderAQuestionChangesNothing();
    void theWindowShowsTheGameAsItStandsBeforeAQuestion();
    void theMouthGoesOnUnderAQuestion();
    void nothingIsPlayedAfterTheEnd_data();
    void nothingIsPlayedAfterTheEnd();
    void aStoppedTimersLateTickIsDropped();
    void yesStartsTheChasersAgainWithAFullInterval();
    void theWindowClosingOfItselfStopsPlay();
    void aNewGameAfterTheEnd();
    void piecesFarOffStopWhereTheFormSays();
    void theTraceSaysWhatHappened();
    void theFormsPiecesAreTheRulesPieces();
    void theTestsKnownSeedBeginsWithAChaserOnThePlayer();
};

void PlayTest::theWindowOpensWithItsTimersRunningAndTheFirstGameShown() {
    Table t;
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 1, 1}));
    // start's switching on the chasers' running timers is nothing
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    QCOMPARE(t.window.places[PieceId::Zrout].left, 200);
    QCOMPARE(t.window.places[PieceId::Zrout].top, 100);
    QCOMPARE(t.window.places[PieceId::Stihac].left, 50);
    QCOMPARE(t.window.places[PieceId::Stihac1].left, 350);
}

void PlayTest::inputUnderAQuestionChangesNothing_data() {
    QTest::addColumn<Event>("event");
    QTest::newRow("left") << Event::Left;
    QTest::newRow("right") << Event::Right;
    QTest::newRow("up") << Event::Up;
    QTest::newRow("down") << Event::Down;
    QTest::newRow("the other chaser's tick") << Event::Chaser2;
}

void PlayTest::inputUnderAQuestionChangesNothing() {
    QFETCH(Event, event);
    Table t;
    t.catchAtTheNextTick();
    const TPoint before{t.player().Left, t.player().Top};
    const Piece chaser = t.play.game().piece(PieceId::Stihac1);
    bool handled = true;
    QStringList traced;
    t.window.boxes.whileOpen = [&] {
        QVERIFY(t.play.asking());
        traced = t.window.lines;
        handled = t.play.handle(event) || t.play.click(form::Move::Right);
        traced = t.window.lines.mid(traced.size());
    };
    t.window.boxes.answers = {ModalResult::No};
    QVERIFY(t.play.tick(1));
    QCOMPARE(t.window.boxes.shown, QStringList{u"Dostali tě, ještě jednou?"_s});
    QVERIFY(!handled);
    QVERIFY(traced.isEmpty());
    QCOMPARE((TPoint{t.player().Left, t.player().Top}), before);
    QCOMPARE(t.play.game().piece(PieceId::Stihac1).Left, chaser.Left);
    QCOMPARE(t.play.game().piece(PieceId::Stihac1).Top, chaser.Top);
}

void PlayTest::theWindowShowsTheGameAsItStandsBeforeAQuestion() {
    Table t;
    QList<bool> dotShown;
    QList<int> playerShownAt;
    t.window.boxes.whileOpen = [&] {
        dotShown << t.window.places[dotId(5)].visible;
        playerShownAt << t.window.places[PieceId::Zrout].left;
    };
    t.eatEveryDot();
    QCOMPARE(t.window.boxes.shown, (QStringList{u"Dokázal jsi to!"_s, u"Ještě jednou?"_s}));
    // the last dot eaten and the winning step drawn, at both boxes
    QCOMPARE(dotShown, (QList<bool>{false, false}));
    const int won = t.play.game().dot(5).Centre().x - 12;
    QCOMPARE(playerShownAt, (QList<int>{won, won}));
}

void PlayTest::theMouthGoesOnUnderAQuestion() {
    Table t;
    t.play.handle(Event::Down);
    t.play.tick(0);
    t.catchAtTheNextTick();
    QStringList mouths;
    t.window.boxes.whileOpen = [&] {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(t.play.tick(0));
            mouths << t.window.mouth;
        }
    };
    t.play.tick(1);
    QCOMPARE(mouths, (QStringList{"v", "l", "v"}));
}

void PlayTest::nothingIsPlayedAfterTheEnd_data() {
    QTest::addColumn<Event>("event");
    QTest::newRow("a move") << Event::Right;
    QTest::newRow("the mouth's tick") << Event::Mouth;
    QTest::newRow("a chaser's tick") << Event::Chaser1;
}

void PlayTest::nothingIsPlayedAfterTheEnd() {
    QFETCH(Event, event);
    Table t;
    t.play.handle(Event::Right);
    t.catchAtTheNextTick();
    t.play.tick(1); // answered No
    QCOMPARE(t.window.closes, 1);
    QVERIFY(t.play.over());
    QCOMPARE(t.window.running, (std::array<bool, 3>{false, false, false}));
    t.window.places.clear();
    const QString caption = t.window.mouth;
    QVERIFY(!t.play.handle(event));
    QVERIFY(t.window.places.empty());
    QCOMPARE(t.window.mouth, caption);
    QCOMPARE(t.window.boxes.shown.size(), 1);
}

void PlayTest::aStoppedTimersLateTickIsDropped() {
    Table t;
    t.catchAtTheNextTick();
    t.window.boxes.answers = {ModalResult::No};
    // the second chaser's tick was already on its way when the first caught the player
    bool late = true;
    t.window.boxes.whileOpen = [&] { late = t.play.tick(2); };
    t.play.tick(1);
    QVERIFY(!late);
    QCOMPARE(t.window.boxes.shown.size(), 1);
}

void PlayTest::yesStartsTheChasersAgainWithAFullInterval() {
    Table t;
    t.catchAtTheNextTick();
    t.window.boxes.answers = {ModalResult::Yes};
    std::array<bool, 3> runningWhileAsked{};
    t.window.boxes.whileOpen = [&] { runningWhileAsked = t.window.running; };
    t.play.tick(1);
    QCOMPARE(runningWhileAsked, (std::array<bool, 3>{true, false, false}));
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 2, 2}));
    QVERIFY(!t.play.over());
    QVERIFY(t.play.handle(Event::Left));
}

void PlayTest::theWindowClosingOfItselfStopsPlay() {
    Table t;
    QVERIFY(t.play.handle(Event::Close));
    QCOMPARE(t.window.running, (std::array<bool, 3>{false, false, false}));
    QCOMPARE(t.window.closes, 0); // it is closing already
    QVERIFY(!t.play.handle(Event::Left));
    QVERIFY(!t.play.tick(0));
}

void PlayTest::aNewGameAfterTheEnd() {
    Table t;
    t.play.restart(); // a game in progress goes on
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 1, 1}));
    t.catchAtTheNextTick();
    t.play.tick(1);
    QVERIFY(t.play.over());
    t.random.draws = {0, 0, 49, 49};
    t.play.restart();
    QVERIFY(!t.play.over());
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    QCOMPARE(t.window.places[PieceId::Zrout].left, 100);
    QCOMPARE(t.window.places[PieceId::Stihac].left, 99);
    QVERIFY(t.play.handle(Event::Up));
    QCOMPARE(t.window.places[PieceId::Zrout].top, 45);
}

void PlayTest::piecesFarOffStopWhereTheFormSays() {
    Table t;
    t.play.game().place(PieceId::Zrout, -5'000'000, 3'000'000);
    t.play.handle(Event::Left);
    QCOMPARE(t.window.places[PieceId::Zrout].left, -form::FarAway);
    QCOMPARE(t.window.places[PieceId::Zrout].top, form::FarAway);
    QCOMPARE(t.player().Left, -5'000'005); // the rules keep the real place
}

void PlayTest::theTraceSaysWhatHappened() {
    Table t;
    t.play.handle(Event::Right);
    t.play.handle(Event::Up);
    t.catchAtTheNextTick();
    t.window.boxes.answers = {ModalResult::Yes};
    t.random.draws = {0, 0, 0, 0}; // the tick's steps, then the new game's player
    t.play.tick(1);
    QCOMPARE(t.window.lines,
             (QStringList{"game: seed 7", "game: new, player at 200,100",
                          "Button2Click: player at 205,100", "Button3Click: player at 205,95",
                          "MessageDlg: Yes", "game: new, player at 100,50"}));
    ScriptedRandom random;
    FakeWindow window;
    Play unseeded(random, window);
    unseeded.open();
    QCOMPARE(window.lines.first(), "game: seeded from the clock");
}

// The rules' pieces are the form's widgets: a dot moved in the form is eaten where it is shown.
void PlayTest::theFormsPiecesAreTheRulesPieces() {
    Table t;
    for (int i = 0; i < PieceCount; ++i) {
        const form::Widget& w = form::ofPiece(i);
        const Piece& p = t.play.game().piece(PieceId(i));
        QCOMPARE(p.Width, w.width);
        QCOMPARE(p.Height, w.height);
        if (i >= int(PieceId::Dot1)) {
            QCOMPARE(p.Left, w.left);
            QCOMPARE(p.Top, w.top);
        }
    }
}

// The tests of the real windows take seed 10 for a game whose question comes at the first tick
// of stihac1's timer, whether or not stihac's ticks first.
void PlayTest::theTestsKnownSeedBeginsWithAChaserOnThePlayer() {
    for (bool stihacFirst : {false, true}) {
        ClockRandom random = ClockRandom::seeded(10);
        FakeWindow window;
        Play play(random, window);
        play.open(10);
        QCOMPARE(window.lines.mid(0, 2),
                 (QStringList{"game: seed 10", "game: new, player at 294,239"}));
        if (stihacFirst)
            play.tick(1);
        QVERIFY(window.boxes.shown.isEmpty());
        play.tick(2);
        QCOMPARE(window.boxes.shown, QStringList{u"Dostali tě, ještě jednou?"_s});
    }
}

QTEST_APPLESS_MAIN(PlayTest)
#include "play_test.moc"
