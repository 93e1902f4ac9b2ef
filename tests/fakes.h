#pragma once

#include "game.h"

#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>

// Draws that a test lays down one by one; once they run out, a fixed-seed generator goes on.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<int> draws;
    QList<int> asked; // the n of every Random(n), in order
    int seedings = 0;

    void Randomize() override { ++seedings; }
    int Random(int n) override {
        asked << n;
        if (draws.empty())
            return fallback_.Random(n);
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }

private:
    ClockRandom fallback_{[] { return std::uint64_t(42); }};
};

// A timer as a window keeps it: whether it runs, and how often it was started.
struct FakeTimer {
    bool enabled = true;
    int starts = 0; // false -> true switches

    void set(bool on) {
        starts += !enabled && on;
        enabled = on;
    }
};

// Answers the boxes from a list (No once it runs out; a message's answer is its OK) and keeps a
// log of what they said.
class FakeHost {
public:
    QStringList shown;
    std::deque<ModalResult> answers;
    int closes = 0;
    std::function<void()> whileOpen; // runs inside every box, before its answer

    ModalResult open(std::string_view text, bool question) {
        shown << QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (whileOpen)
            whileOpen();
        if (!question)
            return ModalResult::Yes;
        if (answers.empty())
            return ModalResult::No;
        const ModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A game with fakes all round: each box it opens is answered by the host, the chasers' timers
// kept as a window keeps them.
struct Rig {
    ScriptedRandom random;
    FakeTimer timer2;
    FakeTimer timer3;
    FakeHost host;
    Game game{random};

    // What a handler changed, up to its end with every box it opened answered.
    Changes run(Changes changes) {
        Changes all = changes;
        for (;;) {
            if (changes.timers()) {
                timer2.set(game.chasersRunning());
                timer3.set(game.chasersRunning());
            }
            host.closes += changes.closed();
            const std::optional<Box> box = game.waitingOn();
            if (!box)
                return all;
            game.answer(host.open(box->text, box->question));
            changes = game.takeChanges();
            all.add(changes);
        }
    }

    // A game in progress with the player at (left, top) and the chasers parked far away.
    void setUp(int left, int top) {
        run(game.FormCreate());
        game.place(PieceId::Zrout, left, top);
        game.place(PieceId::Stihac, -1000, -1000);
        game.place(PieceId::Stihac1, -1000, 1000);
        game.takeChanges();
    }
};

// The three ways to answer a question, as rows of a data table with the column "answer".
inline void addAnswerRows() {
    QTest::addColumn<ModalResult>("answer");
    QTest::newRow("Yes") << ModalResult::Yes;
    QTest::newRow("No") << ModalResult::No;
    QTest::newRow("Escape") << ModalResult::Cancel;
}
