#pragma once

#include "play.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The window with no platform at all: it keeps what play shows it, the box open and the trace,
// and answers nothing of itself; events go in through Play::handle, answers through
// Play::answer, and what happened comes out as the trace. The play tests drive whole games
// through it, and so can a tool that plays a recorded game again.
class NullWindow : public Window {
public:
    struct Place {
        int left = 0, top = 0;
        bool visible = true;
    };
    std::array<Place, PieceCount> places{};
    std::array<bool, PieceCount> placedOnce{};
    std::string mouth = "<";
    std::array<int, form::Timers.size()> starts{};
    std::array<bool, form::Timers.size()> running{};
    std::vector<std::string> boxes;  // every box opened, in order
    std::optional<std::string> open; // the box open now
    int closes = 0;
    std::vector<std::string> lines;

    // Like a box that blocks of itself: the answers given from inside message() and ask(), one
    // a box, while any are left (a message takes one as well).
    Play* play = nullptr;
    std::deque<ModalResult> atOnce;

    void place(PieceId piece, int left, int top, bool visible) override {
        places[std::size_t(piece)] = {left, top, visible};
        placedOnce[std::size_t(piece)] = true;
    }
    void caption(const std::string& utf8) override { mouth = utf8; }
    Shown shown(PieceId piece) const override {
        const Place& at = places[std::size_t(piece)];
        return {at.left, at.top, at.visible};
    }
    std::string shownCaption() const override { return mouth; }
    void runTimer(int timer, bool on) override {
        starts[std::size_t(timer)] += on;
        running[std::size_t(timer)] = on;
    }
    void message(const std::string& text) override { opened(text); }
    void ask(const std::string& text) override { opened(text); }
    void close() override { ++closes; }
    bool tracing() const override { return true; }
    void trace(const std::string& line) override { lines.push_back(line); }

    // The box open now is closed: play is told so.
    void answer(ModalResult result) {
        open.reset();
        play->answer(result);
    }

private:
    void opened(const std::string& text) {
        boxes.push_back(text);
        open = text;
        if (play && !atOnce.empty()) {
            const ModalResult result = atOnce.front();
            atOnce.pop_front();
            answer(result);
        }
    }
};

// A whole game through play and the null window.
struct NullGame {
    explicit NullGame(RandomSource& random) : game(random), play(game, window) {
        window.play = &play;
    }
    Game game;
    NullWindow window;
    Play play;
};
