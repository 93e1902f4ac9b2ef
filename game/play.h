#pragma once

#include "form.h"
#include "game.h"

#include <cstdint>
#include <optional>
#include <string>

// What a window does when play asks: its platform's widgets, timers and boxes. Places come in
// the rules' 96-DPI pixels, already stopped at form::FarAway.
class Window {
public:
    virtual ~Window() = default;
    // A piece's widget: where it is and whether it is shown.
    virtual void place(PieceId piece, int left, int top, bool visible) = 0;
    // After the places of one change: where a window moves its widgets all at once.
    virtual void placed() {}
    virtual void caption(const std::string& utf8) = 0;
    // Starts one of form::Timers (a full interval from now) or stops it; its ticks come back as
    // Play::tick.
    virtual void runTimer(int timer, bool running) = 0;
    // The modal boxes: everything the game has changed is on the screen when one opens, and
    // the window takes no input of the player's until it is answered.
    virtual void message(const std::string& utf8) = 0;
    virtual ModalResult question(const std::string& utf8) = 0;
    // The game is over: the desktop programs end, the page says so.
    virtual void close() = 0;
    // One line of the trace of play, for the tests that drive the program from outside; only
    // asked for where tracing() says the trace is on.
    virtual bool tracing() const { return false; }
    virtual void trace(const std::string&) {}
};

// Everything a player's input can be, as the window hands it on.
enum class Event { Left, Right, Up, Down, Mouth, Chaser1, Chaser2, Close };

// Between the rules and every window: takes the window's events, holds back the player's input
// while a question is open and after the end, drops a stopped timer's late tick, shows the
// window what changed (before a question opens too), runs the form's timers through the window,
// and writes the trace of play.
class Play final : private Host {
public:
    Play(RandomSource& random, Window& window);
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // The window is made: its timers start and the first game is set up. The seed, when one
    // was given, goes into the trace.
    void open(std::optional<std::uint64_t> seed = std::nullopt);
    // One event; false when it was held back or dropped.
    bool handle(Event event);
    bool click(form::Move move);
    // One of form::Timers ticked.
    bool tick(int timer);
    // A new game after the end, where the window outlives it (the page).
    void restart();

    bool asking() const { return asking_; }
    bool over() const { return over_; }
    bool running(int timer) const { return timers_[std::size_t(timer)].Enabled(); }
    const Game& game() const { return game_; }
    // (for a test that puts the pieces where it needs them)
    Game& game() { return game_; }

private:
    class Switch final : public Timer {
    public:
        Switch(Window& window, int index) : window_(window), index_(index) {}
        bool Enabled() const override { return enabled_; }
        void SetEnabled(bool enabled) override;

    private:
        Window& window_;
        int index_;
        bool enabled_ = false;
    };

    void show(Changes changes);
    void traced(const char* format, int left, int top);
    void stopTimers();

    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text) override;
    void Close() override;

    Window& window_;
    std::array<Switch, 3> timers_;
    Game game_;
    bool asking_ = false;
    bool over_ = false;
};
