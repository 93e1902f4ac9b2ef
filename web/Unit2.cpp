/*
 * Carries the page's clicks and timer ticks into play_, which is handed this window and sends its
 * moves, captions, timers and dialogs back out through the page functions.
 */
#include "Unit2.h"

#include "page.h"

TForm2::TForm2(RandomSource& random) : play_(random, *this) {}

void TForm2::FormCreate(std::optional<std::uint64_t> seed) {
    play_.open(seed);
}

// The page gives a plain number, so its range is tested before the cast: None, anything below it
// and anything above Down are dropped silently.
void TForm2::clicked(int move) {
    if (move > int(form::Move::None) && move <= int(form::Move::Down))
        play_.click(form::Move(move));
}

// The page numbers the form's timers from 1.
void TForm2::ticked(int timer) {
    play_.tick(timer - 1);
}

void TForm2::place(PieceId piece, int left, int top, bool visible) {
    page::place(int(piece), left, top, visible);
}

void TForm2::caption(const std::string& utf8) {
    page::caption(utf8.c_str());
}

// timer counts from 0 and indexes form::Timers: timer 0 goes out as 1, and ticked(1) turns it back
// into 0.
void TForm2::runTimer(int timer, bool running) {
    page::timer(timer + 1, form::Timers[std::size_t(timer)].interval, running);
}

void TForm2::message(const std::string& text) {
    page::ask(text.c_str(), false);
}

ModalResult TForm2::question(const std::string& text) {
    return page::ask(text.c_str(), true) ? ModalResult::Yes : ModalResult::No;
}

void TForm2::close() {
    page::end();
}

bool TForm2::tracing() const {
    return page::tracing();
}

void TForm2::trace(const std::string& line) {
    page::trace(line.c_str());
}
