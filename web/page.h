#pragma once

#include <string>

// The page's side of the window (page.js): the rules' pieces are HTML controls placed on it, the
// timers are its intervals and the questions its <dialog>s.
namespace page {

// A piece by its index in PieceId's order: its place on the playfield and whether it is shown.
void place(int piece, int left, int top, bool visible);
void caption(const char* utf8);
// What the page shows of a piece, read from its control: its left (0), top (1) and whether it
// is shown (2); and the player's caption.
int shown(int piece, int what);
std::string shownCaption();
// Starts (a full interval from now) or stops one of the form's timers, by the event its ticks
// give, which come back through zrout_event.
void timer(int event, int interval, bool enabled);
// Opens a modal dialog with the text, with an OK button (false) or Yes and No (true), and
// returns; the page gives the answer through zrout_answer when the dialog closes.
void ask(const char* utf8, bool question);
// The game is over: the page says so and offers a new game (zrout_new_game).
void end();
// Whether the page was asked to keep the trace of play (?trace), and one line of it.
bool tracing();
void trace(const char* line);

} // namespace page
