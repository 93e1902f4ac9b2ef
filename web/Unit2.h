#pragma once

#include "play.h"

// The game window as a web page: what play asks of the page, which holds the controls (page.js)
// and runs the form's timers as its intervals; this side tells it what changed.
class TForm2 final : private Window {
public:
    explicit TForm2(RandomSource& random);

    void FormCreate(std::optional<std::uint64_t> seed);
    // A movement button, by its form::Move, clicked or pressed by its letter.
    void clicked(int move);
    void ticked(int timer);
    // The page's "new game" after the end: the desktop program would have ended instead.
    void restart() { play_.restart(); }

    const Game& game() const { return play_.game(); }

private:
    void place(PieceId piece, int left, int top, bool visible) override;
    void caption(const std::string& utf8) override;
    void runTimer(int timer, bool running) override;
    void message(const std::string& text) override;
    ModalResult question(const std::string& text) override;
    void close() override;
    bool tracing() const override;
    void trace(const std::string& line) override;

    Play play_;
};
