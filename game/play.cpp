#include "play.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

int stopped(std::int32_t at) {
    return std::clamp(at, -form::FarAway, form::FarAway);
}

// The handler a move runs, by the widget that moves: its name in the trace.
const char* handlerOf(Event move) {
    switch (move) {
    case Event::Left:
        return "Button1Click:";
    case Event::Right:
        return "Button2Click:";
    case Event::Up:
        return "Button3Click:";
    default:
        return "Button4Click:";
    }
}

} // namespace

void Play::Switch::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return; // switching on a timer that runs would cut its interval short
    enabled_ = enabled;
    window_.runTimer(index_, enabled);
}

Play::Play(RandomSource& random, Window& window)
    : window_(window), timers_{{{window, 0}, {window, 1}, {window, 2}}},
      game_(random, timers_[1], timers_[2], *this) {}

void Play::open(std::optional<std::uint64_t> seed) {
    if (window_.tracing()) {
        char line[64] = "game: seeded from the clock";
        if (seed)
            std::snprintf(line, sizeof line, "game: seed %" PRIu64, *seed);
        window_.trace(line);
    }
    // the form's timers run from its creation
    for (Switch& timer : timers_)
        timer.SetEnabled(true);
    show(game_.FormCreate());
}

bool Play::click(form::Move move) {
    switch (move) {
    case form::Move::Left:
        return handle(Event::Left);
    case form::Move::Right:
        return handle(Event::Right);
    case form::Move::Up:
        return handle(Event::Up);
    case form::Move::Down:
        return handle(Event::Down);
    case form::Move::None:
        break;
    }
    return false; // the pieces and the dots have no handler
}

bool Play::tick(int timer) {
    if (timer < 0 || timer > 2)
        return false;
    return handle(timer == 0 ? Event::Mouth : timer == 1 ? Event::Chaser1 : Event::Chaser2);
}

bool Play::handle(Event event) {
    if (over_)
        return false;
    switch (event) {
    case Event::Left:
    case Event::Right:
    case Event::Up:
    case Event::Down: {
        // a modal box takes the player's input, whatever else clicks the window's buttons
        if (asking_)
            return false;
        const Changes changes = event == Event::Left    ? game_.Button1Click()
                                : event == Event::Right ? game_.Button2Click()
                                : event == Event::Up    ? game_.Button3Click()
                                                        : game_.Button4Click();
        show(changes);
        const Piece& player = game_.piece(PieceId::Zrout);
        traced(handlerOf(event), player.Left, player.Top);
        return true;
    }
    case Event::Mouth:
        // (a tick already on its way when its timer stopped is not one)
        if (!timers_[0].Enabled())
            return false;
        show(game_.Timer1Timer());
        return true;
    case Event::Chaser1:
    case Event::Chaser2: {
        const bool first = event == Event::Chaser1;
        if (asking_ || !timers_[first ? 1 : 2].Enabled())
            return false;
        show(first ? game_.Timer2Timer() : game_.Timer3Timer());
        return true;
    }
    case Event::Close:
        // the window is closing of itself: nothing more is played
        over_ = true;
        stopTimers();
        return true;
    }
    return false;
}

void Play::restart() {
    if (!over_)
        return;
    over_ = false;
    timers_[0].SetEnabled(true);
    game_.start();
    show(game_.takeChanges());
}

void Play::show(Changes changes) {
    if (changes.empty())
        return;
    for (int i = 0; i < PieceCount; ++i) {
        if (!changes.has(PieceId(i)))
            continue;
        const Piece& piece = game_.piece(PieceId(i));
        window_.place(PieceId(i), stopped(piece.Left), stopped(piece.Top), piece.Visible);
    }
    window_.placed();
    if (changes.caption())
        window_.caption(game_.piece(PieceId::Zrout).Caption);
    // Where a new game put the player: a tool that drives the game from outside waits to see
    // him there, as the box that asked goes before the new game is drawn.
    if (changes.started()) {
        const Piece& player = game_.piece(PieceId::Zrout);
        traced("game: new,", player.Left, player.Top);
    }
}

void Play::traced(const char* what, int left, int top) {
    if (!window_.tracing())
        return;
    char line[96];
    std::snprintf(line, sizeof line, "%s player at %d,%d", what, left, top);
    window_.trace(line);
}

void Play::stopTimers() {
    for (Switch& timer : timers_)
        timer.SetEnabled(false);
}

void Play::ShowMessage(const std::string& text) {
    show(game_.takeChanges());
    asking_ = true;
    window_.message(text);
    asking_ = false;
}

ModalResult Play::MessageDlg(const std::string& text) {
    show(game_.takeChanges());
    asking_ = true;
    const ModalResult answer = window_.question(text);
    asking_ = false;
    if (window_.tracing())
        window_.trace(answer == ModalResult::Yes ? "MessageDlg: Yes" : "MessageDlg: No");
    return answer;
}

void Play::Close() {
    over_ = true;
    stopTimers();
    window_.close();
}
