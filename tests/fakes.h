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

class FakeTimer final : public Timer {
public:
    bool enabled = true;
    int starts = 0; // false -> true switches

    bool Enabled() const override { return enabled; }
    void SetEnabled(bool on) override {
        starts += !enabled && on;
        enabled = on;
    }
};

// Answers the questions from a list (No once it runs out) and keeps a log of what it was shown.
class FakeHost final : public Host {
public:
    QStringList shown;
    std::deque<ModalResult> answers;
    int closes = 0;
    std::function<void()> whileOpen; // runs inside every dialog

    void ShowMessage(const std::string& text) override {
        shown << QString::fromStdString(text);
        if (whileOpen)
            whileOpen();
    }
    ModalResult MessageDlg(const std::string& text) override {
        shown << QString::fromStdString(text);
        if (whileOpen)
            whileOpen();
        if (answers.empty())
            return ModalResult::No;
        const ModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Close() override { ++closes; }
};

// A game with fakes all round.
struct Rig {
    ScriptedRandom random;
    FakeTimer timer2;
    FakeTimer timer3;
    FakeHost host;
    Game game{random, timer2, timer3, host};

    // A game in progress with the player at (left, top) and the chasers parked far away.
    void setUp(int left, int top) {
        game.FormCreate();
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
