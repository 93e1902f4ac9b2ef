/*
 * Plays whole games through Play with scripted draws and a window that only records, then compares
 * the window's record and the game's state with what is expected. A test sets its scene by placing
 * pieces straight in the game, hands in events through handle, and answers an open box through the
 * window, which passes the answer on to play. Timer ticks are events too, so no clock or event
 * loop is involved. Draws have to be scripted before the event or answer that uses them. The last
 * two tests use seeded randomness instead, to pin seeds that other tests rely on.
 */
#include "fakes.h"
#include "nullwindow.h"
#include "record.h"

#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Lists are compared as QStringList so that a failed QCOMPARE names the first entry that differs.
// fromStdString reads UTF-8, which the Czech texts of the boxes need.
QStringList listed(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

} // namespace

// Play with the player at (200, 100) and the chasers parked far off, as the window last saw them.
struct Table {
    // The order of these members matters: the game takes its draws from random, so random is made
    // before it and outlives it, and the three references bind to parts of at.
    ScriptedRandom random;
    NullGame at{random};
    Game& game = at.game;
    NullWindow& window = at.window;
    Play& play = at.play;

    // The draws go in before open, which starts the first game with them. A new game puts the
    // player at 100 + the first draw, 50 + the second, and stihac's left at 50 + the third, so
    // 100, 50, 0 gives 200,100 and 50. The 7 is only traced as the seed; the draws come from the
    // script.
    Table() {
        random.draws = {100, 50, 0, 0}; // the player at 200, 100; stihac at 50, 30
        play.open(7);
        park();
    }
    // Keeps the chasers out of the way, so that nobody is caught before a test asks for it.
    // takeChanges throws the two placings away: the window goes on showing the chasers where the
    // game began, and no line about them gets into the trace.
    void park() {
        game.place(PieceId::Stihac, -1000, -1000);
        game.place(PieceId::Stihac1, -1000, 1000);
        game.takeChanges();
    }
    const Piece& player() const { return game.piece(PieceId::Zrout); }
    // The chaser stihac onto the player, caught at its next tick.
    void catchAtTheNextTick() {
        game.place(PieceId::Stihac, player().Left, player().Top);
        game.takeChanges();
    }
    // The player through every dot's centre, a step right onto each; the last opens the win's
    // message.
    void eatEveryDot() {
        // The player is put one step left of where its middle, 12 pixels in, lies on the dot's
        // centre, so that the move itself does the eating. With a centre at x 100 and steps of 5
        // it is placed at 83 and moves to 88.
        for (int i = 0; i < DotCount; ++i) {
            const TPoint centre = game.dot(i).Centre();
            game.place(PieceId::Zrout, centre.x - 12 - MoveStep, centre.y - 12);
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
    void theMoveGoesOnAfterTheAnswer_data();
    void theMoveGoesOnAfterTheAnswer();
    void anAnswerGivenBeforeTheBoxReturnedIsTakenAsALaterOne();
    void onlyTheFirstAnswerToABoxCounts();
    void nothingIsPlayedAfterTheEnd_data();
    void nothingIsPlayedAfterTheEnd();
    void aStoppedTimersLateTickIsDropped();
    void yesStartsTheChasersAgainWithAFullInterval();
    void theWindowClosingOfItselfStopsPlay();
    void theWindowClosingUnderAQuestionEndsItUnanswered();
    void aNewGameAfterTheEnd();
    void piecesFarOffStopWhereTheFormSays();
    void theTraceSaysWhatHappened();
    void theFormsPiecesAreTheRulesPieces();
    void theFormsEventsAreTheWindowsEvents();
    void theTestsKnownSeedBeginsWithAChaserOnThePlayer();
    void theScreenReadersSeedLeavesAnIdlePlayerAWhile();
};

void PlayTest::theWindowOpensWithItsTimersRunningAndTheFirstGameShown() {
    Table t;
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 1, 1}));
    // start's switching on the chasers' running timers is nothing
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    // The chasers start as mirror images of each other, their lefts adding up to 400: 50 + 350
    // here, 96 + 304 in the second game of the trace test.
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].left, 200);
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].top, 100);
    QCOMPARE(t.window.places[std::size_t(PieceId::Stihac)].left, 50);
    QCOMPARE(t.window.places[std::size_t(PieceId::Stihac1)].left, 350);
}

// Each row's event would change the game if it were played: four would move the player and the
// fifth would step stihac1, which is why the places of both are checked.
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
    // A copy, not a reference to the live piece, so that it keeps the place from before the
    // events.
    const Piece chaser = t.game.piece(PieceId::Stihac1);
    QVERIFY(t.play.handle(Event::Chaser1));
    QCOMPARE(t.window.open, u"Dostali tě, ještě jednou?"_s.toStdString());
    QVERIFY(t.play.asking());
    // Taken with the box already open, so what follows it in the trace can only come from the two
    // events dropped below.
    const std::vector<std::string> traced = t.window.lines;
    QVERIFY(!t.play.handle(event));
    QVERIFY(!t.play.handle(Event::Right));
    // nothing but that they came and were dropped
    QCOMPARE(listed(t.window.lines).mid(qsizetype(traced.size())),
             (QStringList{QString::fromStdString(record::in(record::nameOf(event), false)),
                          "in: Button2 dropped"}));
    QCOMPARE(listed(t.window.lines).first(qsizetype(traced.size())), listed(traced));
    QCOMPARE((TPoint{t.player().Left, t.player().Top}), before);
    QCOMPARE(t.game.piece(PieceId::Stihac1).Left, chaser.Left);
    QCOMPARE(t.game.piece(PieceId::Stihac1).Top, chaser.Top);
    // A dropped event must not be kept for later either: the answer ends this box and no second
    // one follows.
    t.window.answer(ModalResult::No);
    QCOMPARE(t.window.boxes.size(), std::size_t(1));
}

void PlayTest::theWindowShowsTheGameAsItStandsBeforeAQuestion() {
    Table t;
    // The dots are eaten in order, so dot(5), the last, is the one that wins. The win opens its
    // message first and the question only once that is answered, hence the two rounds below.
    t.eatEveryDot();
    // the last dot eaten and the winning step drawn, at both boxes
    const int won = t.game.dot(5).Centre().x - 12;
    QList<bool> dotShown;
    QList<int> playerShownAt;
    for (int box = 0; box < 2; ++box) {
        QVERIFY(t.window.open);
        dotShown << t.window.places[std::size_t(dotId(5))].visible;
        playerShownAt << t.window.places[std::size_t(PieceId::Zrout)].left;
        t.window.answer(ModalResult::No);
    }
    QCOMPARE(listed(t.window.boxes), (QStringList{u"Dokázal jsi to!"_s, u"Ještě jednou?"_s}));
    QCOMPARE(dotShown, (QList<bool>{false, false}));
    QCOMPARE(playerShownAt, (QList<int>{won, won}));
}

void PlayTest::theMouthGoesOnUnderAQuestion() {
    Table t;
    // The move comes before the catch so that the mouth has a direction to show: down is v and l
    // in turn. The mouth's timer is the one left running under a question, so its ticks are still
    // played.
    t.play.handle(Event::Down);
    t.play.handle(Event::Mouth);
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    QVERIFY(t.play.asking());
    QStringList mouths;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(t.play.handle(Event::Mouth));
        mouths << QString::fromStdString(t.window.mouth);
    }
    QCOMPARE(mouths, (QStringList{"v", "l", "v"}));
}

void PlayTest::theMoveGoesOnAfterTheAnswer_data() {
    addAnswerRows();
}

// A winning move records its direction and the player's place only once both boxes have been
// answered: under them the last direction and the old target stand.
void PlayTest::theMoveGoesOnAfterTheAnswer() {
    QFETCH(ModalResult, answer);
    Table t;
    for (int i = 0; i < DotCount - 1; ++i) {
        const TPoint centre = t.game.dot(i).Centre();
        t.game.place(PieceId::Zrout, centre.x - 12 + MoveStep, centre.y - 12);
        t.play.handle(Event::Left);
    }
    // A move up, away from the dots, makes Up the last direction. Without it that would be Left
    // from the loop, and a winning Left recorded too early would go unnoticed.
    t.game.place(PieceId::Zrout, -500, -500);
    t.play.handle(Event::Up);
    const TPoint last = t.game.dot(5).Centre();
    t.game.place(PieceId::Zrout, last.x - 12 + MoveStep, last.y - 12);
    t.random.draws = {0, 0, 0, 0};
    t.play.handle(Event::Left);
    QCOMPARE(t.window.open, u"Dokázal jsi to!"_s.toStdString());
    QCOMPARE(t.game.direction(), Direction::Up);
    t.window.answer(ModalResult::Yes);
    QCOMPARE(t.window.open, u"Ještě jednou?"_s.toStdString());
    QCOMPARE(t.game.direction(), Direction::Up);
    // The target is still the place where the winning step began, one MoveStep to the right.
    QCOMPARE(t.game.targetX(), last.x - 12 + MoveStep);
    t.window.answer(answer);
    QVERIFY(!t.window.open);
    QCOMPARE(t.game.direction(), Direction::Left);
    // The move finishes with the player's place as it is after the answer. On Yes the new game has
    // already put the player at 100 + 0; otherwise it still stands on the last dot, at the centre
    // less 12.
    QCOMPARE(t.game.targetX(), answer == ModalResult::Yes ? 100 : last.x - 12);
    QCOMPARE(t.window.closes, answer == ModalResult::Yes ? 0 : 1);
}

// A window whose box blocks of itself answers before its call returns: play takes that answer
// as it takes a later one, once the call has returned.
void PlayTest::anAnswerGivenBeforeTheBoxReturnedIsTakenAsALaterOne() {
    Table t;
    t.window.atOnce = {ModalResult::Yes, ModalResult::Yes};
    t.eatEveryDot();
    QVERIFY(!t.window.open);
    QVERIFY(!t.play.asking());
    QCOMPARE(listed(t.window.boxes), (QStringList{u"Dokázal jsi to!"_s, u"Ještě jednou?"_s}));
    // rfind with 0 looks only at the start of the line. The move's own line comes last, after the
    // new game's, because the move is finished only when both answers have been taken.
    QCOMPARE(t.window.lines.back().rfind("Button2Click:", 0), std::size_t(0));
    QCOMPARE(t.window.lines.end()[-2].rfind("game: new,", 0), std::size_t(0));
    QVERIFY(t.game.dot(0).Visible); // a new game
    QVERIFY(t.play.handle(Event::Left));
}

void PlayTest::onlyTheFirstAnswerToABoxCounts() {
    Table t;
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    // Given to play directly and not through the window, so that more answers can be sent than
    // there are boxes.
    t.play.answer(ModalResult::Yes);
    std::vector<std::string> lines = t.window.lines;
    t.play.answer(ModalResult::No);
    t.play.answer(ModalResult::Yes);
    QCOMPARE(t.window.closes, 0);
    lines.insert(lines.end(), {"in: answer No dropped", "in: answer Yes dropped"});
    QCOMPARE(t.window.lines, lines);
    QVERIFY(!t.play.over());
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
    t.play.handle(Event::Chaser1);
    t.window.answer(ModalResult::No);
    QCOMPARE(t.window.closes, 1);
    QVERIFY(t.play.over());
    QCOMPARE(t.window.running, (std::array<bool, 3>{false, false, false}));
    // Cleared once the game has ended, so that a single piece placed by the late event shows up as
    // true.
    t.window.placedOnce = {};
    const std::string caption = t.window.mouth;
    QVERIFY(!t.play.handle(event));
    QCOMPARE(t.window.placedOnce, (std::array<bool, PieceCount>{}));
    QCOMPARE(t.window.mouth, caption);
    QCOMPARE(t.window.boxes.size(), std::size_t(1));
}

void PlayTest::aStoppedTimersLateTickIsDropped() {
    Table t;
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    // the second chaser's tick was already on its way when the first caught the player
    QVERIFY(!t.play.handle(Event::Chaser2));
    t.window.answer(ModalResult::No);
    QCOMPARE(t.window.boxes.size(), std::size_t(1));
}

void PlayTest::yesStartsTheChasersAgainWithAFullInterval() {
    Table t;
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, false, false}));
    t.window.answer(ModalResult::Yes);
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    // The chasers' timers were stopped under the question and started anew, so each has begun a
    // whole interval twice. The mouth's ran on and stays at 1.
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 2, 2}));
    QVERIFY(!t.play.over());
    QVERIFY(t.play.handle(Event::Left));
}

void PlayTest::theWindowClosingOfItselfStopsPlay() {
    Table t;
    // Here the window tells play that it closes; after a No to the question it is play that closes
    // the window.
    QVERIFY(t.play.handle(Event::Close));
    QCOMPARE(t.window.running, (std::array<bool, 3>{false, false, false}));
    QCOMPARE(t.window.closes, 0); // it is closing already
    QVERIFY(!t.play.handle(Event::Left));
    QVERIFY(!t.play.handle(Event::Mouth));
}

// The box goes with the window; its late answer, if any comes, is nobody's.
void PlayTest::theWindowClosingUnderAQuestionEndsItUnanswered() {
    Table t;
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    QVERIFY(t.play.handle(Event::Close));
    QVERIFY(!t.play.asking());
    // Copied after the close, so the one line the late answer may add is the one that says it was
    // dropped.
    std::vector<std::string> lines = t.window.lines;
    t.window.answer(ModalResult::Yes);
    lines.push_back("in: answer Yes dropped");
    QCOMPARE(t.window.lines, lines);
    QCOMPARE(t.window.running, (std::array<bool, 3>{false, false, false}));
    QCOMPARE(t.window.closes, 0);
}

void PlayTest::aNewGameAfterTheEnd() {
    Table t;
    t.play.restart(); // a game in progress goes on
    QCOMPARE(t.window.starts, (std::array<int, 3>{1, 1, 1}));
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    t.window.answer(ModalResult::No);
    QVERIFY(t.play.over());
    // The third draw puts stihac's left at 50 + 49 = 99, which cannot be mistaken for the 50 of
    // the first game.
    t.random.draws = {0, 0, 49, 49};
    t.play.restart();
    QVERIFY(!t.play.over());
    QCOMPARE(t.window.running, (std::array<bool, 3>{true, true, true}));
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].left, 100);
    QCOMPARE(t.window.places[std::size_t(PieceId::Stihac)].left, 99);
    QVERIFY(t.play.handle(Event::Up));
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].top, 45);
    // and it ends as the first did
    t.catchAtTheNextTick();
    t.play.handle(Event::Chaser1);
    t.window.answer(ModalResult::No);
    QCOMPARE(t.window.closes, 2);
}

void PlayTest::piecesFarOffStopWhereTheFormSays() {
    Table t;
    // Placed straight in the game, so the window hears of it only with the move. The step makes
    // the left -5,000,005, and only what is shown is cut to -FarAway.
    t.game.place(PieceId::Zrout, -5'000'000, 3'000'000);
    t.play.handle(Event::Left);
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].left, -form::FarAway);
    QCOMPARE(t.window.places[std::size_t(PieceId::Zrout)].top, form::FarAway);
    QCOMPARE(t.player().Left, -5'000'005); // the rules keep the real place
}

void PlayTest::theTraceSaysWhatHappened() {
    Table t;
    t.play.handle(Event::Right);
    t.play.handle(Event::Up);
    t.catchAtTheNextTick();
    t.random.draws = {0, 0, 0, 0}; // the tick's steps, then the new game's player
    t.play.handle(Event::Chaser1);
    t.window.answer(ModalResult::Yes);
    // what a tool that drives the game from outside waits on
    QStringList said = listed(t.window.lines);
    said.removeIf([](const QString& line) {
        return line.startsWith("in: "_L1) || line.startsWith("out: "_L1);
    });
    // The names are the form's: Button2 is the move right, Button3 the move up. The answer's line
    // comes before the new game it starts, and that game's line has its player's place from the
    // last two draws, 100 + 0 and 50 + 0.
    QCOMPARE(said, (QStringList{"game: seed 7", "game: new, player at 200,100",
                                "Button2Click: player at 205,100", "Button3Click: player at 205,95",
                                "MessageDlg: Yes", "game: new, player at 100,50"}));
    // and the whole record, what went in and what the window showed
    QCOMPARE(listed(t.window.lines), (QStringList{"game: seed 7",
                                                  "out: Timer1 on",
                                                  "out: Timer2 on",
                                                  "out: Timer3 on",
                                                  "out: zrout 200,100",
                                                  "out: stihac 50,30",
                                                  "out: stihac1 350,270",
                                                  "game: new, player at 200,100",
                                                  "in: Button2",
                                                  "out: zrout 205,100",
                                                  "Button2Click: player at 205,100",
                                                  "in: Button3",
                                                  "out: zrout 205,95",
                                                  "Button3Click: player at 205,95",
                                                  "in: Timer2",
                                                  "out: Timer2 off",
                                                  "out: Timer3 off",
                                                  u"out: question Dostali tě, ještě jednou?"_s,
                                                  "in: answer Yes",
                                                  "MessageDlg: Yes",
                                                  "out: zrout 100,50",
                                                  "out: stihac 96,36",
                                                  "out: stihac1 304,264",
                                                  "out: Timer2 on",
                                                  "out: Timer3 on",
                                                  "game: new, player at 100,50"}));
    ScriptedRandom random;
    NullGame unseeded(random);
    unseeded.play.open();
    QCOMPARE(unseeded.window.lines.front(), "game: seeded from the clock");
}

// The rules' pieces are the form's widgets: a dot moved in the form is eaten where it is shown.
void PlayTest::theFormsPiecesAreTheRulesPieces() {
    Table t;
    // The pieces before Dot1 get their places from the draws when a game starts, so only their
    // sizes can be matched with the form. The dots have to stand at the form's places as well.
    for (int i = 0; i < PieceCount; ++i) {
        const form::Widget& w = form::ofPiece(i);
        const Piece& p = t.game.piece(PieceId(i));
        QCOMPARE(p.Width, w.width);
        QCOMPARE(p.Height, w.height);
        if (i >= int(PieceId::Dot1)) {
            QCOMPARE(p.Left, w.left);
            QCOMPARE(p.Top, w.top);
        }
    }
}

// Each movement button's click, its letter and each timer's tick are the events the rules
// take: a window hands on what the table says, and nothing else moves the player.
void PlayTest::theFormsEventsAreTheWindowsEvents() {
    // The event and the step expected for each letter. at throws for a letter not listed here, so
    // a button with a new letter cannot slip through.
    const std::map<char, std::pair<Event, TPoint>> letters{{'a', {Event::Left, {-5, 0}}},
                                                           {'d', {Event::Right, {5, 0}}},
                                                           {'w', {Event::Up, {0, -5}}},
                                                           {'s', {Event::Down, {0, 5}}}};
    int buttons = 0;
    for (const form::Widget& w : form::Widgets) {
        Table t;
        const TPoint before{t.player().Left, t.player().Top};
        const bool moved = t.play.handle(w.click);
        const TPoint step{t.player().Left - before.x, t.player().Top - before.y};
        if (!w.accelerator()) {
            QVERIFY2(!moved && step == TPoint{}, w.name.data());
            continue;
        }
        ++buttons;
        const auto& [event, expected] = letters.at(w.accelerator());
        QCOMPARE(w.click, event);
        QCOMPARE(step, expected);
        QVERIFY(w.takesFocus());
    }
    // Without the count, the loop would pass even if no widget had a letter.
    QCOMPARE(buttons, 4);
    QVERIFY(!form::Widgets[0].takesFocus());
    QCOMPARE(form::Timers[0].tick, Event::Mouth);
    QCOMPARE(form::Timers[1].tick, Event::Chaser1);
    QCOMPARE(form::Timers[2].tick, Event::Chaser2);
}

// The tests of the real windows take seed 10 for a game whose question comes at the first tick
// of stihac1's timer, whether or not stihac's ticks first.
void PlayTest::theTestsKnownSeedBeginsWithAChaserOnThePlayer() {
    // Both orders are played because the two chasers draw from one random: a tick of stihac's
    // first changes the draws stihac1 gets, and the catch has to come at stihac1's first tick all
    // the same.
    for (bool stihacFirst : {false, true}) {
        ClockRandom random = ClockRandom::seeded(10);
        NullGame at(random);
        at.play.open(10);
        QCOMPARE(at.window.lines.front(), "game: seed 10");
        QCOMPARE(at.window.lines.back(), "game: new, player at 294,239");
        if (stihacFirst)
            at.play.handle(Event::Chaser1);
        QVERIFY(at.window.boxes.empty());
        at.play.handle(Event::Chaser2);
        QCOMPARE(listed(at.window.boxes), QStringList{u"Dostali tě, ještě jednou?"_s});
    }
}

// The screen reader's test of the page takes seed 4 for a game whose idle player is caught only
// after some six seconds: after the browser has settled the page in.
void PlayTest::theScreenReadersSeedLeavesAnIdlePlayerAWhile() {
    ClockRandom random = ClockRandom::seeded(4);
    NullGame at(random);
    at.play.open(4);
    int ticks = 0;
    // The limit ends the loop should nobody be caught; the empty list of boxes then fails the
    // comparison. If stihac makes the catch, the tick of stihac1 after it is dropped and opens no
    // second box.
    while (at.window.boxes.empty() && ticks < 100) {
        at.play.handle(Event::Chaser1);
        at.play.handle(Event::Chaser2);
        ++ticks;
    }
    QCOMPARE(listed(at.window.boxes), QStringList{u"Dostali tě, ještě jednou?"_s});
    QVERIFY2(ticks >= 30 && ticks <= 50, qPrintable(QString::number(ticks)));
}

// Makes a main without an application object, as nothing here waits on an event loop.
QTEST_APPLESS_MAIN(PlayTest)
#include "play_test.moc"
