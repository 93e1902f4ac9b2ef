#pragma once

#include "page.h"
#include "play.h"

// The game window as a web page: what play asks of the page, which holds the controls (page.js)
// and runs the form's timers as its intervals; this side tells it what changed.
class TForm2 final : private Window {
public:
    explicit TForm2(RandomSource& random) : play_(random, *this) {}

    void FormCreate(std::optional<std::uint64_t> seed) { play_.open(seed); }
    // A movement button, by its form::Move, clicked or pressed by its letter.
    void clicked(int move) {
        if (move > int(form::Move::None) && move <= int(form::Move::Down))
            play_.click(form::Move(move));
    }
    // The page numbers the form's timers from 1.
    void ticked(int timer) { play_.tick(timer - 1); }
    // The page's "new game" after the end: the desktop program would have ended instead.
    void restart() { play_.restart(); }

    const Game& game() const { return play_.game(); }

private:
    void place(PieceId piece, int left, int top, bool visible) override {
        page::place(int(piece), left, top, visible);
    }
    void caption(const std::string& utf8) override { page::caption(utf8.c_str()); }
    void runTimer(int timer, bool running) override {
        page::timer(timer + 1, form::Timers[std::size_t(timer)].interval, running);
    }
    void message(const std::string& text) override { page::ask(text.c_str(), false); }
    ModalResult question(const std::string& text) override {
        return page::ask(text.c_str(), true) ? ModalResult::Yes : ModalResult::No;
    }
    void close() override { page::end(); }
    bool tracing() const override { return true; } // (the page keeps the lines or not)
    void trace(const std::string& line) override { page::trace(line.c_str()); }

    Play play_;
};
