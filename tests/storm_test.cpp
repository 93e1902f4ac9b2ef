/*
 * Drives a real TForm2 with random keys, clicks and timer ticks, and after each event compares the
 * game's state with a snapshot taken before it and with the widgets on the form. One generator
 * chooses both the events and the answers to the dialogs, so a seed fixes the run. When an answer
 * ends the program, a new form is launched and the storm goes on. Counters kept along the way show
 * at the end that the interesting paths were really reached.
 */
#include "Unit2.h"
#include "fakedialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <random>

// A long random mix of everything a user and the clock can do to the real window, with the
// game's invariants checked after every event. ZROUT_STORM_SEED and ZROUT_STORM_EVENTS choose
// the run; a failure names the seed and the event, so it replays.
class StormTest : public QObject {
    Q_OBJECT

private slots:
    void theInvariantsHoldThroughARandomStorm();
};

namespace {

// Answers the end-of-game boxes at random: Yes, No or Escape.
class RandomAnswers final : public Dialogs {
public:
    // Holds a reference to the storm's own generator, so the answers belong to the same replayable
    // sequence as the events; the generator must outlive this object.
    explicit RandomAnswers(std::mt19937& rng) : rng_(rng) {}
    int asked = 0;
    bool newGame = false;
    bool won = false;

    // Closes at once, inside the call, so no event loop waits for a user. The flag lets the storm
    // count the win once it knows how the event ended.
    void ShowMessage(const std::string&, Closed closed) override {
        won = true;
        closed(ModalResult::Yes);
    }
    void MessageDlg(const std::string&, Closed closed) override {
        ++asked;
        // Casts 0, 1 or 2 straight to ModalResult, so this relies on the three answers having
        // those values in the enum.
        const ModalResult answer = ModalResult(rng_() % 3);
        newGame = answer == ModalResult::Yes;
        closed(answer);
    }

private:
    std::mt19937& rng_;
};

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

// The first four entries must stay a, d, w, s in this order: aimedKey() picks them by index as
// left, right, up and down.
const Key keys[] = {
    {Qt::Key_A, Qt::NoModifier, "a"},      {Qt::Key_D, Qt::NoModifier, "d"},
    {Qt::Key_W, Qt::NoModifier, "w"},      {Qt::Key_S, Qt::NoModifier, "s"},
    {Qt::Key_A, Qt::ShiftModifier, "A"},   {Qt::Key_D, Qt::NoModifier, "D"},
    {Qt::Key_W, Qt::AltModifier, "w"},     {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "S"},
    {Qt::Key_Q, Qt::NoModifier, "q"},      {Qt::Key_X, Qt::NoModifier, "x"},
    {Qt::Key_Tab, Qt::NoModifier, "\t"},   {Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {Qt::Key_Left, Qt::NoModifier, ""},    {Qt::Key_Right, Qt::NoModifier, ""},
    {Qt::Key_Up, Qt::NoModifier, ""},      {Qt::Key_Down, Qt::NoModifier, ""},
    {Qt::Key_Space, Qt::NoModifier, " "},  {Qt::Key_Return, Qt::NoModifier, "\r"},
    {Qt::Key_Enter, Qt::NoModifier, "\r"}, {Qt::Key_Escape, Qt::NoModifier, "\x1b"},
};

// Copies the pieces by value, since the game's own ones change while the event is handled.
struct Snapshot {
    std::array<Piece, PieceCount> pieces;
    explicit Snapshot(const Game& g) {
        for (int i = 0; i < PieceCount; ++i)
            pieces[std::size_t(i)] = g.piece(PieceId(i));
    }
    const Piece& operator[](PieceId id) const { return pieces[std::size_t(id)]; }
};

// The letter that takes the player toward the nearest dot still to be eaten.
const Key& aimedKey(const Game& game) {
    const TPoint player = game.piece(PieceId::Zrout).Centre();
    qint64 best = -1;
    TPoint goal = player;
    for (int i = 0; i < DotCount; ++i) {
        const TPoint c = game.dot(i).Centre();
        const qint64 d = std::abs(qint64(c.x) - player.x) + std::abs(qint64(c.y) - player.y);
        if (game.dot(i).Visible && (best < 0 || d < best))
            best = d, goal = c;
    }
    const qint64 dx = qint64(goal.x) - player.x, dy = qint64(goal.y) - player.y;
    if (std::abs(dx) >= std::abs(dy))
        return keys[dx < 0 ? 0 : 1];
    return keys[dy < 0 ? 2 : 3];
}

// An unset variable or one that is not a whole number gives the fallback.
qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

void StormTest::theInvariantsHoldThroughARandomStorm() {
    const auto seed = std::uint32_t(envNumber("ZROUT_STORM_SEED", 20261215));
    const qint64 events = envNumber("ZROUT_STORM_EVENTS", 30000);
    std::mt19937 rng(seed);
    // The clock starts at the seed and moves on by one at each reading, so what the game draws
    // from it replays too.
    std::uint64_t clock = seed;
    ClockRandom random([&clock] { return clock++; });
    RandomAnswers dialogs(rng);
    std::unique_ptr<TForm2> form;
    int games = 0, programs = 0, keyMoves = 0, eaten = 0, wins = 0;

    const auto launch = [&] {
        // The new form is built before the assignment destroys the old one, and any reference into
        // the old form's game is dead from then on.
        form = std::make_unique<TForm2>(random, &dialogs);
        // The storm is the only clock: the timers stay switched on but never come due.
        for (QTimer* t : {form->Timer1, form->Timer2, form->Timer3})
            t->setInterval(24 * 3600 * 1000);
        form->show();
        form->activateWindow();
        ++programs;
    };
    launch();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    for (qint64 event = 0; event < events; ++event) {
        // Fetched anew for each event, because launch() may have replaced the form during the last
        // one.
        const Game& game = form->game();
        const Snapshot before(game);
        dialogs.newGame = dialogs.won = false;
        const int asked = dialogs.asked;
        QString what;
        int ticked = -1; // the chaser whose timer ticked

        // Of the ten values, 0 to 4 press a key, 5 and 6 click, and 7 to 9 tick a timer.
        const unsigned kind = rng() % 10;
        if (kind < 5) {
            // half the presses are a player's, heading for the nearest dot
            const Key& k = rng() % 2 ? keys[rng() % std::size(keys)] : aimedKey(game);
            const bool repeat = rng() % 4 == 0;
            what = QStringLiteral("key %1 %2%3")
                       .arg(k.key, 0, 16)
                       .arg(int(k.modifiers), 0, 16)
                       .arg(repeat ? " repeated" : "");
            QTest::simulateEvent(form->windowHandle(), true, k.key, k.modifiers, k.text, repeat);
            // The press itself may have ended the game and closed the form, and then there is no
            // window left to take the release.
            if (form->isVisible())
                QTest::simulateEvent(form->windowHandle(), false, k.key, k.modifiers, k.text,
                                     repeat);
        } else if (kind < 7) {
            QList<QWidget*> targets{form->Label1,  form->Button1, form->Button2, form->Button3,
                                    form->Button4, form->zrout,   form->stihac,  form->stihac1};
            for (QRadioButton* dot : form->RadioButton)
                targets << dot;
            QWidget* target = targets[int(rng() % targets.size())];
            // The click is sent to the window at the centre of the chosen widget, not to the
            // widget, so it may land on another piece lying over it or where a hidden dot used to
            // be.
            const QPoint at = target->geometry().center();
            what = QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            const int timer = int(rng() % 3);
            what = QStringLiteral("tick of Timer%1").arg(timer + 1);
            tick(std::array{form->Timer1, form->Timer2, form->Timer3}[std::size_t(timer)]);
            // Index 1 or 2 is both the timer's place in the array and the PieceId of the chaser it
            // moves; Timer1 leaves ticked at -1.
            if (timer > 0)
                ticked = timer;
        }

        const QByteArray where =
            QStringLiteral("seed %1, event %2 (%3)").arg(seed).arg(event).arg(what).toUtf8();
        // Counts a win whose question ended the program; a win followed by Yes is counted further
        // down, so neither is counted twice.
        wins += !form->isVisible() && dialogs.won;
        if (!form->isVisible()) { // answered with anything but Yes: the program has ended
            QVERIFY2(dialogs.asked == asked + 1 && !dialogs.newGame, where);
            QVERIFY2(!form->Timer2->isActive() && !form->Timer3->isActive(), where);
            // The loop must go on to the next event right after this, since game still refers to
            // the destroyed form.
            launch();
            continue;
        }
        const Piece& player = game.piece(PieceId::Zrout);
        QVERIFY2(game.targetX() == player.Left && game.targetY() == player.Top, where);
        QVERIFY2(form->Timer2->isActive() && form->Timer3->isActive(), where);
        QVERIFY2(form->Timer1->isActive(), where);
        for (int i = 0; i < PieceCount; ++i) {
            const Piece& piece = game.piece(PieceId(i));
            // The order must match PieceId: the player, the two chasers, then the six dots.
            const std::array<const QWidget*, PieceCount> widgets{
                form->zrout,          form->stihac,         form->stihac1,
                form->RadioButton[0], form->RadioButton[1], form->RadioButton[2],
                form->RadioButton[3], form->RadioButton[4], form->RadioButton[5]};
            const QWidget* widget = widgets[std::size_t(i)];
            QVERIFY2(widget->pos() == QPoint(piece.Left, piece.Top), where);
            QVERIFY2(widget->isVisible() == piece.Visible, where);
        }
        QVERIFY2(form->zrout->text() == QString::fromStdString(player.Caption), where);

        if (dialogs.newGame) { // a new game: every dot back
            ++games;
            wins += dialogs.won;
            for (int i = 0; i < DotCount; ++i)
                QVERIFY2(game.dot(i).Visible, where);
            // A new game puts the pieces at fresh random places, so the limits on movement below
            // do not apply to this event.
            continue;
        }
        // From here on the event was an ordinary one, in which no question may have been asked.
        QVERIFY2(dialogs.asked == asked, where);
        const int dx = player.Left - before[PieceId::Zrout].Left;
        const int dy = player.Top - before[PieceId::Zrout].Top;
        // The player either stays put or moves MoveStep in total.
        QVERIFY2(std::abs(dx) + std::abs(dy) == 0 || std::abs(dx) + std::abs(dy) == MoveStep,
                 where);
        // Moves made by clicking are left out, because the closing check is about the keys.
        keyMoves += kind < 5 && (dx || dy);
        for (int i = 0; i < DotCount; ++i) {
            eaten += before[dotId(i)].Visible && !game.dot(i).Visible;
            // A dot may vanish only in an event that moved the player, and only if the player's
            // rectangle in its new place contains the dot's centre.
            if (before[dotId(i)].Visible && !game.dot(i).Visible)
                QVERIFY2((dx || dy) && PtInRect(player.BoundsRect(), game.dot(i).Centre()), where);
            // An eaten dot stays hidden until a new game.
            QVERIFY2(before[dotId(i)].Visible || !game.dot(i).Visible, where);
        }
        for (int c = 1; c <= 2; ++c) {
            const Piece& now = game.piece(PieceId(c));
            const Piece& then = before[PieceId(c)];
            // After a tick of Timer2, ticked is 1: stihac may have moved up to 9 along each axis,
            // while stihac1 must not have moved at all.
            const int limit = c == ticked ? 9 : 0;
            QVERIFY2(std::abs(now.Left - then.Left) <= limit &&
                         std::abs(now.Top - then.Top) <= limit,
                     where);
        }
    }
    qInfo("%lld events: %d moves by key, %d dots eaten, %d wins, %d new games after Yes, "
          "%d programs",
          events, keyMoves, eaten, wins, games, programs);
    // A storm that never reached a path checked none of its invariants: the keys must have
    // moved the player, eaten dots and won, and the answers begun new games and ended programs.
    // (30,000 events of the default seed reach each many times: 10,837 moves, 321 dots, 5 wins,
    // 50 new games, 101 programs; a short run of another seed need not win.)
    QVERIFY2(keyMoves > 0 && eaten > 0, "the storm's keys never moved the player onto a dot");
    // Shorter runs need only show movement and an eaten dot. The first launch already counts as
    // one program, hence more than 1 below.
    if (events >= 30000) {
        QVERIFY2(wins > 0, "the storm never won a game");
        QVERIFY2(games > 0 && programs > 1, "the storm's answers never began another game");
    }
}

// The form and its widgets need the application object that this macro creates.
QTEST_MAIN(StormTest)
#include "storm_test.moc"
