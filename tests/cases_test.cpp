/*
 * Feeds small case lists to plan() and compares either the last line of the resulting plan or the
 * error with what a table row expects. The last test takes the real list instead: it pulls the
 * seed and the keys of the win's case out of the plan and plays them against a game with a null
 * window. That checks the planned walk a second time, now with chaser ticks mixed in.
 */
#include "cases.h"
#include "nullwindow.h"

#include <QTest>

#include <fstream>
#include <map>
#include <sstream>

// The plans that the platforms' drivers follow: what each "see" must find is what the rules do,
// a case list that asks the impossible is refused at its line, and the seeds of the list still
// give the games they were chosen for.
class CasesTest : public QObject {
    Q_OBJECT
private slots:
    void theRulesWorkOutWhatIsSeen_data();
    void theRulesWorkOutWhatIsSeen();
    void aCaseListThatAsksTheImpossibleIsRefused_data();
    void aCaseListThatAsksTheImpossibleIsRefused();
    void theListsSeedsGiveTheirGames();
};

namespace {

Plans planned(const std::string& text) {
    std::istringstream in(text);
    return plan(in);
}

// A case's plan without its table of widgets.
std::vector<std::string> steps(const Plan& p) {
    std::vector<std::string> found;
    // rfind with position 0 tests the beginning of the line alone, so "widget " further along does
    // not drop a line.
    for (const std::string& line : p.lines)
        if (line.rfind("widget ", 0) != 0)
            found.push_back(line);
    return found;
}

} // namespace

void CasesTest::theRulesWorkOutWhatIsSeen_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("seen"); // the plan's last line
    // seed 4's player starts at 295,67, dot 2 (240,48, 25 px) the nearest
    QTest::newRow("the start") << "see player"
                               << "see player 295,67";
    // Four moves right and one down, 5 px each: 295 + 20 = 315 and 67 + 5 = 72.
    QTest::newRow("letters, any case, Alt") << "press d*2 D alt+d alt+shift+S\nsee player"
                                            << "see player 315,72";
    // Three moves left and one up: 295 - 15 = 280 and 67 - 5 = 62.
    QTest::newRow("buttons") << "click Button1*3 Button3\nsee player"
                             << "see player 280,62";
    // Button1 takes the player to 290 and keeps the focus; Tab goes on to Button2, and space there
    // brings him back to 295.
    QTest::newRow("space clicks the button Tab came to")
        << "click Button1\npress Tab space\nsee player"
        << "see player 295,67";
    QTest::newRow("Tab skips the label and comes round") << "click stihac1\npress Tab\nsee focus"
                                                         << "see focus Button1";
    QTest::newRow("a walk eats the nearest dot") << "walk 1\nsee dots"
                                                 << "see dots 1 3 4 5 6";
    QTest::newRow("the mouth of a move up") << "press w\nsee mouth"
                                            << "see mouth ^ l";
    // The language changes the caption and the buttons; the question itself stays Czech.
    QTest::newRow("the capture's question in English")
        << "seed at_once\nlanguage en\nwait question\nsee box"
        << "see box Confirm|Dostali tě, ještě jednou?|Yes No";
    QTest::newRow("No ends the game") << "seed at_once\nwait question\nanswer no\nsee end"
                                      << "see end 0";
    QTest::newRow("a name is the caption, then the description")
        << "see names"
        << "see name stihac1 312,244,25,25 x, pronásledovatel 2";
}

void CasesTest::theRulesWorkOutWhatIsSeen() {
    QFETCH(QString, steps);
    QFETCH(QString, seen);
    // A row's steps become the body of one case. Without a seed line the game is that of seed 4;
    // rows that need a quick capture switch with "seed at_once".
    const Plans plans = planned("seeds late 4 at_once 10\ncase c\n" + steps.toStdString() + "\n");
    // Compared first, so that a refused list shows its reason; a failed QCOMPARE returns before
    // plans[0] is touched.
    QCOMPARE(QString::fromStdString(plans.error), QString());
    QCOMPARE(plans.plans.size(), 1u);
    // The local QString hides the function of the same name, hence the leading ::.
    QCOMPARE(QString::fromStdString(::steps(plans.plans[0]).back()), seen);
}

// Lines count from 1 over the whole list, "seeds" included: where a question is open, the refused
// step is the fifth line.
void CasesTest::aCaseListThatAsksTheImpossibleIsRefused_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such seed") << "case c\nseed nine\n"
                                  << "line 2: no seed named nine";
    QTest::newRow("a box seen where none is") << "seeds late 4\ncase c\nsee box\n"
                                              << "line 3: the rules have no box open here";
    QTest::newRow("a key pressed at a question")
        << "seeds at_once 10\ncase c\nseed at_once\nwait question\npress d\n"
        << "line 5: a box is open: the press would answer it";
    QTest::newRow("OK to a question")
        << "seeds at_once 10\ncase c\nseed at_once\nwait question\nanswer ok\n"
        << "line 5: the box open takes no ok";
    QTest::newRow("an end that the rules have not reached")
        << "seeds late 4\ncase c\nsee end\n"
        << "line 3: the rules have not ended the game here";
    QTest::newRow("no such widget") << "seeds late 4\ncase c\nclick Button9\n"
                                    << "line 3: no widget Button9";
    QTest::newRow("a step before any case") << "seeds late 4\nsee player\n"
                                            << "line 2: a step before the first case";
}

void CasesTest::aCaseListThatAsksTheImpossibleIsRefused() {
    QFETCH(QString, list);
    QFETCH(QString, error);
    QCOMPARE(QString::fromStdString(planned(list.toStdString()).error), error);
}

// The list's own cases plan, and its win seed's walk wins with the chasers stepping as often
// as once every three keys, as the list says.
void CasesTest::theListsSeedsGiveTheirGames() {
    std::ifstream file(ZROUT_CASES_FILE);
    const Plans plans = plan(file);
    QCOMPARE(QString::fromStdString(plans.error), QString());
    QVERIFY(plans.plans.size() > 10);

    // the win's case: "case NAME SEED LANGUAGE", then its walk
    std::string walk, word;
    std::uint64_t seed = 0;
    for (const Plan& p : plans.plans) {
        if (p.name != "the_win_asks_both_questions")
            continue;
        std::istringstream head(p.lines[0]);
        // "case" and then the name go into word, the number after them into seed. If no plan has
        // the name, seed stays 0 and the comparison with 175 fails.
        head >> word >> word >> seed;
        walk = ::steps(p)[1];
    }
    QCOMPARE(seed, 175u);
    std::istringstream keys(walk);
    keys >> word;
    QCOMPARE(word, "press");
    ClockRandom random = ClockRandom::seeded(seed);
    NullGame game(random);
    game.play.open(seed);
    // at() throws on any other word, so the walk must be spelled as single plain letters.
    const std::map<std::string, Event> moves{
        {"a", Event::Left}, {"d", Event::Right}, {"w", Event::Up}, {"s", Event::Down}};
    for (int n = 1; keys >> word && !game.window.open; ++n) {
        game.play.handle(moves.at(word));
        // Both chasers step after keys 3, 6, 9 and so on, but not when that key has just opened a
        // box.
        if (n % 3 == 0 && !game.window.open) {
            game.play.handle(Event::Chaser1);
            game.play.handle(Event::Chaser2);
        }
    }
    // The loop ends at the first box, so its text tells a win from a capture; "no box" means the
    // keys ran out first.
    QCOMPARE(game.window.open.value_or("no box"), "Dokázal jsi to!");
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here
// too.
QTEST_GUILESS_MAIN(CasesTest)
#include "cases_test.moc"
