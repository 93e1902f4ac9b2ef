/*
 * Plays games through the rules into a null window, writes what that window recorded as trace
 * text, and checks what replay says of it. Recorded ties the generator, window, game and play
 * together, and its storm or walk supplies the input between open and trace. Some cases spoil the
 * record, either through MisdrawingWindow while the game is played or by editing the text
 * afterwards, and then expect the verdict to fail with particular words. The inputs come from
 * fixed seeds and a counted clock, so a case plays alike on each run.
 */
#include "nullwindow.h"
#include "record.h"
#include "replay.h"

#include <QTest>

#include <random>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// A window that draws one thing amiss, once: what a replay of its record must catch.
class MisdrawingWindow final : public NullWindow {
public:
    enum class Fault { None, PlayerOff, MouthLost, ChaserTickLost };
    Fault fault = Fault::None;
    int after = 0; // how many of the calls concerned go right first

    // In both tests here due() stands last in the condition, so && counts down only for calls
    // under that fault and for that piece.
    void place(PieceId piece, int left, int top, bool visible) override {
        if (fault == Fault::PlayerOff && piece == PieceId::Zrout && due())
            left += 5;
        // Leaving before NullWindow::place keeps this call out of the record, while the replay's
        // own window still gets it; the two part there.
        if (fault == Fault::ChaserTickLost && piece == PieceId::Stihac && due())
            return; // the widget stays where the tick before left it
        NullWindow::place(piece, left, top, visible);
    }
    void caption(const std::string& utf8) override {
        if (fault == Fault::MouthLost && due())
            return;
        NullWindow::caption(utf8);
    }

private:
    // True once: with after at 20, twenty calls get false, the twenty-first finds 0 and gets true,
    // and later ones find a negative number.
    bool due() { return after-- == 0; }
};

// One game with everything it needs. The generator, game and play are optional because they are
// made in the constructor's body, each after what it is built on. The clock's lambda holds this
// object's address and the window points at its play, so a Recorded must stay where it was made.
struct Recorded {
    std::optional<ClockRandom> random;
    MisdrawingWindow window;
    std::optional<Game> game;
    std::optional<Play> play;
    std::uint64_t clock = 1'000'000;

    // seed: none plays from a clock whose every reading is recorded, as a program's is
    explicit Recorded(std::optional<std::uint64_t> seed) {
        if (seed)
            random.emplace(ClockRandom::seeded(*seed));
        else
            random.emplace([this] {
                // The generator reads the clock as it is made, so the window must already exist to
                // take the line; being a plain member, it does. The clock is stepped once and the
                // same value is recorded and returned: the first reading is 1000007 in both.
                window.trace(record::clock(clock += 7));
                return clock;
            });
        game.emplace(*random);
        play.emplace(*game, window);
        // Play is built with the window, so the window can only be told of its play afterwards,
        // and before any box is answered.
        window.play = &*play;
    }

    // Random input of every kind the window hands on, the boxes answered later or at once.
    void storm(int events, unsigned seed) {
        // The engine's output is fixed by the standard, and taking remainders of it avoids the
        // library's distributions, whose results may differ between implementations.
        std::mt19937 draw(seed);
        constexpr Event Any[] = {Event::Left,  Event::Right,   Event::Up,      Event::Down,
                                 Event::Mouth, Event::Chaser1, Event::Chaser2, Event::None};
        for (int i = 0; i < events && !play->over(); ++i) {
            // An open box is answered about one time in three, so other input meets it while it
            // waits. Seven answers in eight are Yes.
            if (window.open && draw() % 3 == 0)
                window.answer(draw() % 8 ? ModalResult::Yes
                                         : ModalResult(1 + int(draw() % 2))); // No or Cancel
            else if (draw() % 50 == 0)
                play->answer(ModalResult::Yes); // with no box open, or a second one
            else
                play->handle(Any[draw() % std::size(Any)]);
        }
    }

    // Straight through each dot's centre, with the chasers standing still: the win.
    void walkToTheWin() {
        // The step count is shared by all the dots, not begun again for each, so a walk that gets
        // stuck ends after 999 moves in all instead of hanging.
        for (int dot = 0, steps = 0; dot < DotCount; ++dot) {
            while (game->dot(dot).Visible && !window.open && ++steps < 1000) {
                const Piece& player = game->piece(PieceId::Zrout);
                const TPoint centre = game->dot(dot).Centre();
                const int dx = centre.x - (player.Left + 12), dy = centre.y - (player.Top + 12);
                // Sideways first, then up or down. The margin of 2 suits moves of 5 pixels: a dx
                // of 13 goes to 8, 3 and then -2, where it rests. A margin of 1 would swing
                // between 2 and -3 for ever.
                play->handle(dx > 2    ? Event::Right
                             : dx < -2 ? Event::Left
                             : dy > 2  ? Event::Down
                                       : Event::Up);
                play->handle(Event::Mouth);
            }
        }
    }

    // The prefix is the one replay strips. The newline after the last line matters too, since
    // replay drops a last line that has none.
    std::string trace() const {
        std::string text;
        for (const std::string& line : window.lines)
            text += "zrout.play: " + line + "\n";
        return text;
    }
};

Verdict replayed(const std::string& trace) {
    std::istringstream in(trace);
    return replay(in);
}

} // namespace

// Qt Test runs the private slots; one named like a test with _data added fills its table first,
// and the test then runs once for each row.
class ReplayTest : public QObject {
    Q_OBJECT

private slots:
    void aGamePlaysAgainTheSame_data();
    void aGamePlaysAgainTheSame();
    void aWindowThatDrewAmissFails_data();
    void aWindowThatDrewAmissFails();
    void aRecordThatLostALineFails_data();
    void aRecordThatLostALineFails();
    void aTraceCutShortInAnInputsWorkIsTheSame();
    void aTraceOfTwoGamesPlaysEachAgain();
    void whatHoldsInEveryRecord_data();
    void whatHoldsInEveryRecord();
};

void ReplayTest::aGamePlaysAgainTheSame_data() {
    // QFETCH finds a column by this name and type, so the two must change together.
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<bool>("won");
    QTest::newRow("seeded, storm") << true << false << false;
    QTest::newRow("from the clock, storm") << false << false << false;
    QTest::newRow("boxes answered inside the window's call") << true << true << false;
    QTest::newRow("a win, its two boxes") << true << false << true;
    QTest::newRow("a win from the clock, answered at once") << false << true << true;
}

void ReplayTest::aGamePlaysAgainTheSame() {
    QFETCH(bool, seeded);
    QFETCH(bool, answeredAtOnce);
    QFETCH(bool, won);
    Recorded game(seeded ? std::optional<std::uint64_t>(10) : std::nullopt);
    if (answeredAtOnce)
        game.window.atOnce = {ModalResult::Yes, ModalResult::Yes, ModalResult::No, ModalResult::Yes,
                              ModalResult::Cancel};
    // The seed given to open must be the one the generator was made from, because replay makes its
    // own generator from the seed in the record.
    game.play->open(seeded ? std::optional<std::uint64_t>(10) : std::nullopt);
    if (won) {
        game.walkToTheWin();
        QVERIFY(!game.window.boxes.empty());
        QCOMPARE(QString::fromStdString(game.window.boxes.front()), u"Dokázal jsi to!"_s);
        // In the row answered at once the box may already be closed, so both answers are given
        // only if one is still open.
        if (game.window.open)
            game.window.answer(ModalResult::Yes); // the message
        if (game.window.open)
            game.window.answer(ModalResult::No); // the question: the end
        QCOMPARE(game.window.boxes.size(), std::size_t(2));
    } else {
        game.storm(3000, 5);
        QVERIFY(!game.window.boxes.empty()); // a capture asked
    }
    const Verdict verdict = replayed(game.trace());
    QVERIFY2(verdict.same, verdict.says.c_str());
    // Being the same is not enough here: a record that stops short also passes, but with a longer
    // saying.
    QCOMPARE(verdict.says, "same");
}

void ReplayTest::aWindowThatDrewAmissFails_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("saying");
    QTest::newRow("the player drawn 5 px off")
        << int(MisdrawingWindow::Fault::PlayerOff) << "\"out: zrout ";
    QTest::newRow("a mouth tick that never reached the button")
        << int(MisdrawingWindow::Fault::MouthLost) << "\"out: caption ";
    QTest::newRow("a chaser's tick that never moved it")
        << int(MisdrawingWindow::Fault::ChaserTickLost) << "\"out: stihac ";
}

void ReplayTest::aWindowThatDrewAmissFails() {
    QFETCH(int, fault);
    QFETCH(QString, saying);
    Recorded game(10);
    game.window.fault = MisdrawingWindow::Fault(fault);
    game.window.after = 20;
    game.play->open(10);
    game.storm(400, 3);
    const Verdict verdict = replayed(game.trace());
    QVERIFY2(!verdict.same, verdict.says.c_str());
    QVERIFY2(QString::fromStdString(verdict.says).contains(saying), verdict.says.c_str());
    // These words come from the line by line comparison, so the fault was not caught by the
    // earlier check of what holds in every record.
    QVERIFY2(verdict.says.find("where the rules give") != std::string::npos, verdict.says.c_str());
}

void ReplayTest::aRecordThatLostALineFails_data() {
    QTest::addColumn<QString>("lost");
    QTest::newRow("a chaser's tick") << "in: Timer2";
    QTest::newRow("a move") << "in: Button2";
    QTest::newRow("an answer") << "in: answer Yes";
    QTest::newRow("a reading of the clock") << "game: clock";
}

// What went in, lost from a record: the replay cannot give what followed from it.
void ReplayTest::aRecordThatLostALineFails() {
    QFETCH(QString, lost);
    // Played from the clock, so that the record has readings to lose.
    Recorded game(std::nullopt);
    game.play->open();
    game.storm(1000, 8);
    std::string trace = game.trace();
    const std::string line = "zrout.play: " + lost.toStdString();
    // Searching from a third of the way in puts the loss in the midst of play, away from the lines
    // that open the game.
    const std::size_t at = trace.find(line, trace.size() / 3);
    QVERIFY2(at != std::string::npos, "no such line in the later part of the record");
    // The newline goes as well: with the line at 100 and its newline at 118, 19 characters are
    // erased.
    trace.erase(at, trace.find('\n', at) + 1 - at);
    const Verdict verdict = replayed(trace);
    QVERIFY2(!verdict.same, verdict.says.c_str());
    QVERIFY2(verdict.says.rfind("line ", 0) == 0 ||
                 verdict.says.find("the clock once more") != std::string::npos,
             verdict.says.c_str());
}

// A program stopped from outside may leave its last input's lines half written; the record is
// still the game's, as far as it goes.
void ReplayTest::aTraceCutShortInAnInputsWorkIsTheSame() {
    Recorded game(10);
    game.play->open(10);
    game.play->handle(Event::Mouth);
    game.play->handle(Event::Right);
    QVERIFY(!game.window.open);
    std::string trace = game.trace();
    QVERIFY(trace.ends_with("\nzrout.play: Button2Click: player at " +
                            std::to_string(game.game->piece(PieceId::Zrout).Left) + "," +
                            std::to_string(game.game->piece(PieceId::Zrout).Top) + "\n"));
    // Removes the last line whole and keeps the newline before it, so what is left ends in a
    // complete line and the rules have exactly one more.
    trace.erase(trace.rfind("zrout.play: ", trace.size() - 2));
    const Verdict verdict = replayed(trace);
    QVERIFY2(verdict.same, verdict.says.c_str());
    QVERIFY2(verdict.says.find("1 lines short") != std::string::npos, verdict.says.c_str());
    // with an input after the cut, it is not
    trace += "zrout.play: in: Timer1\n";
    // The new input now stands where the rules still give the Button2Click line, so the two differ
    // there instead of the record merely running out.
    QVERIFY(!replayed(trace).same);
}

// A page loaded again goes on writing the same trace: each game is played again on its own.
void ReplayTest::aTraceOfTwoGamesPlaysEachAgain() {
    Recorded first(std::nullopt), second(std::nullopt), amiss(10);
    first.play->open();
    first.storm(200, 1);
    // The second game's readings carry on above the first's. Replay parts the joined games where a
    // clock line is followed by the word that it seeded the generator.
    second.clock = first.clock + 1000;
    second.play->open();
    second.storm(200, 2);
    // With after left at 0, the first placing of the player is already wrong.
    amiss.window.fault = MisdrawingWindow::Fault::PlayerOff;
    amiss.play->open(10);
    amiss.storm(200, 3);
    const Verdict both = replayed(first.trace() + second.trace());
    QVERIFY2(both.same, both.says.c_str());
    QCOMPARE(both.says, "same (2 games)");
    const Verdict last = replayed(first.trace() + second.trace() + amiss.trace());
    QVERIFY(!last.same);
    QVERIFY2(last.says.starts_with("game 3 of 3: line "), last.says.c_str());
}

void ReplayTest::whatHoldsInEveryRecord_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("saying");
    QTest::newRow("a chaser moved under the question")
        << "out: question Dostali tě, ještě jednou?\n"
        << "out: question Dostali tě, ještě jednou?\nzrout.play: out: stihac 5,5\n"
        << "a piece moved while a box was open";
    QTest::newRow("a move taken under the question")
        << "out: question Dostali tě, ještě jednou?\n"
        << "out: question Dostali tě, ještě jednou?\nzrout.play: in: Button1\n"
        << "a move was taken while a box was open";
    // The text goes in before the real numbers: "player at 120,80" becomes "player at 3,120,80",
    // read as x 3 and y 120. That is off the grid unless the start's x also leaves 3 when divided
    // by 5.
    QTest::newRow("the player off his grid") << "Button2Click: player at "
                                             << "Button2Click: player at 3,"
                                             << "the player left the 5-pixel grid";
}

// A record broken where the rules themselves would be: the replay says what broke, not only
// where the rules part from it.
void ReplayTest::whatHoldsInEveryRecord() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, saying);
    Recorded game(10);
    game.play->open(10);
    game.storm(400, 3);
    std::string trace = game.trace();
    const std::size_t at = trace.find(from.toStdString());
    QVERIFY2(at != std::string::npos, "the record has no such line");
    // The length is counted in UTF-8 bytes, as the trace is. The question has three letters of two
    // bytes, so the QString's own size would be three short and leave "u?" and the newline behind.
    trace.replace(at, std::size_t(from.toUtf8().size()), to.toStdString());
    // Replay makes this check before comparing line by line, so its words are given although the
    // changed line also differs from the rules.
    const Verdict verdict = replayed(trace);
    QVERIFY(!verdict.same);
    QVERIFY2(QString::fromStdString(verdict.says).contains(saying), verdict.says.c_str());
}

// Runs the tests under a QCoreApplication, with no display needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(ReplayTest)
#include "replay_test.moc"
