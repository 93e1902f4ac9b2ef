#pragma once

#include "event.h"
#include "form.h"
#include "game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a window does for play: its platform's widgets, timers and boxes. It hands every event
// to Play::handle and every answer to Play::answer; nothing it does waits inside a call of
// play's. Places come in the rules' 96-DPI pixels, already stopped at form::FarAway.
class Window {
public:
    virtual ~Window() = default;
    // A piece's widget: where it is and whether it is shown.
    virtual void place(PieceId piece, int left, int top, bool visible) = 0;
    // After the places of one change: where a window moves its widgets all at once.
    virtual void placed() {}
    virtual void caption(const std::string& utf8) = 0;
    // What the window shows now, read back from its widgets (in the rules' pixels): asked only
    // while tracing. The record holds what a window showed, not what it was told, so that a
    // replay of it catches a window that drew amiss.
    struct Shown {
        int left = 0, top = 0;
        bool visible = true;
    };
    virtual Shown shown(PieceId piece) const = 0;
    virtual std::string shownCaption() const = 0;
    // Starts one of form::Timers (a full interval from now) or stops it; each tick comes back as
    // Play::handle(form::Timers[timer].tick).
    virtual void runTimer(int timer, bool running) = 0;
    // Opens a modal box over the game, with everything the game has changed on the screen: a
    // message with one OK button, or the question with Yes and No. It returns at once, and the
    // window calls Play::answer once, when the player has closed the box (how, for a message,
    // does not matter). A box that blocks of itself may answer before it returns.
    virtual void message(const std::string& utf8) = 0;
    virtual void ask(const std::string& utf8) = 0;
    // The game is over: the desktop programs end, the page says so.
    virtual void close() = 0;
    // One line of the trace of play, for the tests that drive the program from outside, which
    // is also the record of the game (docs/record.md); only asked for where tracing() says the
    // trace is on.
    virtual bool tracing() const { return false; }
    virtual void trace(const std::string&) {}
};

// Between the rules and every window: takes the window's events, holds back the player's input
// while a box is open and after the end, drops a stopped timer's late tick, shows the window
// what changed (before a box opens too), opens the box that the rules wait on and takes its
// answer, runs the form's timers through the window, and writes the trace of play.
class Play final {
public:
    Play(Game& game, Window& window) : game_(game), window_(window) {}
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // The window is made: its timers start and the first game is set up. The seed, when one
    // was given, goes into the trace.
    void open(std::optional<std::uint64_t> seed = std::nullopt);
    // One event; false when it was held back or dropped.
    bool handle(Event event);
    // The player closed the box that play opened: the rules go on from there. An answer with
    // no box open (a second one, or one after the end) is dropped.
    void answer(ModalResult result);
    // A new game after the end, where the window outlives it (the page).
    void restart();

    bool asking() const { return asking_; }
    bool over() const { return over_; }
    bool running(int timer) const { return running_[std::size_t(timer)]; }
    const Game& game() const { return game_; }

private:
    bool takes(Event event) const;
    // (handler: the event whose handler gave the changes, where it is the one that may wait)
    void settle(Changes changes, Event handler = Event::None);
    void show(Changes changes);
    void runTimer(int timer, bool running);
    void traced(std::string_view who, const char* what, int left, int top);
    void end();

    Game& game_;
    Window& window_;
    std::array<bool, form::Timers.size()> running_{};
    Event handling_ = Event::None;        // the handler that waits on a box
    bool asking_ = false;                 // a box is open
    bool opening_ = false;                // inside the window's message() or ask()
    std::optional<ModalResult> answered_; // an answer given before they returned
    bool over_ = false;
};
