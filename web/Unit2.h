#pragma once

#include "page.h"
#include "play.h"

// The game window as a web page: what play asks of the page, which holds the controls (page.js)
// and runs the form's timers as its intervals; this side tells it what changed.
class TForm2 final : private Window {
public:
    explicit TForm2(RandomSource& random) : game_(random), play_(game_, *this) {}

    void FormCreate(std::optional<std::uint64_t> seed) { play_.open(seed); }
    // A movement button's click (by its data-event) or a timer's tick, as the page gives them;
    // the window's closing is not the page's to give.
    void happened(int event) {
        if (event > int(Event::None) && event < int(Event::Close))
            play_.handle(Event(event));
    }
    // The dialog that play opened has closed, with Yes or not.
    void answered(bool yes) { play_.answer(yes ? ModalResult::Yes : ModalResult::No); }
    // The page's "new game" after the end: the desktop program would have ended instead.
    void restart() { play_.restart(); }

    const Game& game() const { return game_; }

private:
    void place(PieceId piece, int left, int top, bool visible) override {
        page::place(int(piece), left, top, visible);
    }
    void caption(const std::string& utf8) override { page::caption(utf8.c_str()); }
    Shown shown(PieceId piece) const override {
        const int i = int(piece);
        return {page::shown(i, 0), page::shown(i, 1), page::shown(i, 2) != 0};
    }
    std::string shownCaption() const override { return page::shownCaption(); }
    void runTimer(int timer, bool running) override {
        const form::TimerDef& t = form::Timers[std::size_t(timer)];
        page::timer(int(t.tick), t.interval, running);
    }
    void message(const std::string& text) override { page::ask(text.c_str(), false); }
    void ask(const std::string& text) override { page::ask(text.c_str(), true); }
    void close() override { page::end(); }
    bool tracing() const override { return page::tracing(); }
    void trace(const std::string& line) override { page::trace(line.c_str()); }

    Game game_;
    Play play_;
};
