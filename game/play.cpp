#include "play.h"

#include "record.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

int stopped(std::int32_t at) {
    return std::clamp(at, -form::FarAway, form::FarAway);
}

} // namespace

void Play::open(std::optional<std::uint64_t> seed) {
    if (window_.tracing()) {
        char line[64] = "game: seeded from the clock";
        if (seed)
            std::snprintf(line, sizeof line, "game: seed %" PRIu64, *seed);
        window_.trace(line);
    }
    // the form's timers run from its creation
    for (std::size_t timer = 0; timer < running_.size(); ++timer)
        runTimer(int(timer), true);
    settle(game_.FormCreate());
}

// Whether an event reaches the rules now.
bool Play::takes(Event event) const {
    if (over_)
        return false;
    switch (event) {
    case Event::Left:
    case Event::Right:
    case Event::Up:
    case Event::Down:
        // a modal box takes the player's input, whatever else clicks the window's buttons
        return !asking_;
    case Event::Mouth:
    case Event::Close:
        return true;
    case Event::Chaser1:
    case Event::Chaser2:
        // (a tick already on its way when its timer stopped is not one)
        return !asking_ && game_.chasersRunning();
    case Event::None:
        break;
    }
    return false; // the pieces and the dots have no handler
}

bool Play::handle(Event event) {
    const bool taken = takes(event);
    if (window_.tracing())
        window_.trace(record::in(record::nameOf(event), taken));
    if (!taken)
        return false;
    switch (event) {
    case Event::Left:
        settle(game_.Button1Click(), event);
        break;
    case Event::Right:
        settle(game_.Button2Click(), event);
        break;
    case Event::Up:
        settle(game_.Button3Click(), event);
        break;
    case Event::Down:
        settle(game_.Button4Click(), event);
        break;
    case Event::Mouth:
        show(game_.Timer1Timer());
        break;
    case Event::Chaser1:
        settle(game_.Timer2Timer(), event);
        break;
    case Event::Chaser2:
        settle(game_.Timer3Timer(), event);
        break;
    case Event::Close:
        // the window is closing of itself: nothing more is played, and a box still open is
        // answered by nobody
        end();
        break;
    case Event::None:
        break;
    }
    return true;
}

void Play::answer(ModalResult result) {
    const std::string what = "answer " + std::string(record::nameOf(result));
    if (!asking_ || over_ || (opening_ && answered_)) {
        if (window_.tracing())
            window_.trace(record::in(what, false)); // (a second answer to one box, too)
        return;
    }
    if (opening_) {
        answered_ = result; // taken once the window's call has returned
        return;
    }
    if (window_.tracing())
        window_.trace(record::in(what, true));
    asking_ = false;
    const bool question = game_.waitingOn()->question;
    if (question && window_.tracing())
        window_.trace(result == ModalResult::Yes ? "MessageDlg: Yes" : "MessageDlg: No");
    game_.answer(result);
    settle(game_.takeChanges());
}

// Shows what a handler changed, then opens the box it waits on, or ends what it began.
void Play::settle(Changes changes, Event handler) {
    if (handler != Event::None)
        handling_ = handler;
    show(changes);
    if (const std::optional<Box> box = game_.waitingOn()) {
        asking_ = true;
        opening_ = true;
        const std::string text(box->text);
        if (window_.tracing())
            window_.trace((box->question ? "out: question " : "out: message ") + text);
        box->question ? window_.ask(text) : window_.message(text);
        opening_ = false;
        if (const std::optional<ModalResult> early = std::exchange(answered_, std::nullopt))
            answer(*early);
        return;
    }
    if (const form::Widget* moved = form::clickedFor(std::exchange(handling_, Event::None))) {
        const Piece& player = game_.piece(PieceId::Zrout);
        traced(moved->name, "Click:", player.Left, player.Top);
    }
    if (changes.closed() && !over_) {
        end();
        if (window_.tracing())
            window_.trace("out: end");
        window_.close();
    }
}

void Play::restart() {
    if (window_.tracing())
        window_.trace(record::in("restart", over_));
    if (!over_)
        return;
    over_ = false;
    runTimer(0, true);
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
    if (window_.tracing())
        for (int i = 0; i < PieceCount; ++i)
            if (changes.has(PieceId(i))) {
                const Window::Shown shown = window_.shown(PieceId(i));
                window_.trace(record::piece(PieceId(i), shown.left, shown.top, shown.visible));
            }
    if (changes.caption()) {
        window_.caption(game_.piece(PieceId::Zrout).Caption);
        if (window_.tracing())
            window_.trace("out: caption " + window_.shownCaption());
    }
    if (changes.timers())
        for (int timer : {1, 2})
            runTimer(timer, game_.chasersRunning());
    // Where a new game put the player: a tool that drives the game from outside waits to see
    // him there, as the box that asked goes before the new game is drawn.
    if (changes.started()) {
        const Piece& player = game_.piece(PieceId::Zrout);
        traced("game: new", ",", player.Left, player.Top);
    }
}

void Play::runTimer(int timer, bool running) {
    if (running_[std::size_t(timer)] == running)
        return; // switching on a timer that runs would cut its interval short
    running_[std::size_t(timer)] = running;
    window_.runTimer(timer, running);
    if (window_.tracing())
        window_.trace(record::timer(timer, running));
}

// (who: a name of the form's, which is no C string)
void Play::traced(std::string_view who, const char* what, int left, int top) {
    if (!window_.tracing())
        return;
    char line[96];
    std::snprintf(line, sizeof line, "%.*s%s player at %d,%d", int(who.size()), who.data(), what,
                  left, top);
    window_.trace(line);
}

void Play::end() {
    over_ = true;
    asking_ = false;
    for (std::size_t timer = 0; timer < running_.size(); ++timer)
        runTimer(int(timer), false);
}
