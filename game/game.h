#pragma once

#include "geometry.h"
#include "random.h"
#include "steps.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// The nine pieces, in the order the window creates their widgets' counterparts.
enum class PieceId { Zrout, Stihac, Stihac1, Dot1, Dot2, Dot3, Dot4, Dot5, Dot6 };
inline constexpr int PieceCount = 9;
inline constexpr int DotCount = 6;
constexpr PieceId dotId(int index) {
    return PieceId(int(PieceId::Dot1) + index);
}

// What a call changed, so the window touches only those widgets: a piece's place or
// visibility, and the player's caption; and whether the chasers' timers were switched or the
// window was closed.
class Changes {
public:
    void add(PieceId id) { bits_ |= 1u << int(id); }
    void addCaption() { bits_ |= 1u << PieceCount; }
    // A new game began, even one that put every piece back where it stood.
    void addStart() { bits_ |= 1u << (PieceCount + 1); }
    void addTimers() { bits_ |= 1u << (PieceCount + 2); }
    void addClose() { bits_ |= 1u << (PieceCount + 3); }
    void add(Changes more) { bits_ |= more.bits_; }
    bool has(PieceId id) const { return bits_ & (1u << int(id)); }
    bool caption() const { return bits_ & (1u << PieceCount); }
    bool started() const { return bits_ & (1u << (PieceCount + 1)); }
    bool timers() const { return bits_ & (1u << (PieceCount + 2)); }
    bool closed() const { return bits_ & (1u << (PieceCount + 3)); }
    bool empty() const { return bits_ == 0; }

private:
    unsigned bits_ = 0;
};

// Direction codes of the last move; NUL until the player first moves.
namespace Direction {
inline constexpr char None = 0;
inline constexpr char Left = 'l';
inline constexpr char Right = 'p';
inline constexpr char Up = 'h';
inline constexpr char Down = 'd';
} // namespace Direction

inline constexpr int MoveStep = 5;

// How the player answered a box: Yes, or anything else (No, Escape, the box closed).
enum class ModalResult { Yes, No, Cancel };

// A box the rules wait on: a message with one OK button, or a yes/no question with its icon.
struct Box {
    std::string_view text; // UTF-8
    bool question;
};

// The rules of the game, with no widgets: the pieces, the chasers' target and the last
// direction, and the handlers that change them. Each handler returns what it changed. A handler
// that reaches a box stops there, and waitingOn() says which; answer() goes on with it.
class Game {
public:
    explicit Game(RandomSource& random);

    Changes FormCreate();
    Changes Button1Click(); // left
    Changes Button2Click(); // right
    Changes Button3Click(); // up
    Changes Button4Click(); // down
    Changes Timer1Timer();  // mouth
    Changes Timer2Timer();  // stihac
    Changes Timer3Timer();  // stihac1

    // The box a handler waits on, if one does.
    std::optional<Box> waitingOn() const { return waiting_; }
    // The player's answer to that box: the handler goes on from where it stopped (another box
    // may follow); what it changed meanwhile comes with takeChanges(). Nothing without a box.
    void answer(ModalResult result);

    // A new game: all dots shown, the player and the chasers placed at random, chasers running.
    void start();

    // What changed since the last call.
    Changes takeChanges() { return std::exchange(changes_, {}); }

    const Piece& piece(PieceId id) const { return pieces_[std::size_t(id)]; }
    const Piece& dot(int index) const { return piece(dotId(index)); }
    std::int32_t targetX() const { return targetX_; }
    std::int32_t targetY() const { return targetY_; }
    char direction() const { return direction_; }
    // Timer2 and Timer3, which run exactly while a game is in progress.
    bool chasersRunning() const { return chasersRunning_; }

    // Puts a piece somewhere, as start does; the player's place is recorded for the chasers.
    void place(PieceId id, std::int32_t left, std::int32_t top);

private:
    enum class Axis { X, Y };
    // co_await show(box) stops the handler there, and gives the answer when it goes on.
    struct Shown {
        Game& game;
        Box box;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Steps::Handle handler) noexcept;
        ModalResult await_resume() const noexcept { return game.answer_; }
    };

    Changes run(Steps handler);
    Steps move(Axis axis, int delta, char code);
    Steps zrani();
    Steps won();
    Steps chaserTick(PieceId chaser);
    Steps askAgain(std::string_view question);
    Shown show(Box box) { return {*this, box}; }
    void switchChasers(bool running);
    void close();

    Piece& mut(PieceId id) { return pieces_[std::size_t(id)]; }
    // Writes one property of a piece and notes the piece as changed if the value differs.
    template <typename T> void assign(PieceId id, T& slot, T value);
    void setLeft(PieceId id, std::int64_t left);
    void setTop(PieceId id, std::int64_t top);
    void setVisible(PieceId id, bool visible);
    void setCaption(const std::string& caption);

    RandomSource& random_;

    std::array<Piece, PieceCount> pieces_;
    std::int32_t targetX_ = 0;
    std::int32_t targetY_ = 0;
    char direction_ = Direction::None;
    bool chasersRunning_ = true; // the form's timers run from its creation
    Changes changes_;

    Steps handler_;                        // the one that waits on a box
    std::optional<Box> waiting_;           // that box
    Steps::Handle goOn_;                   // where it goes on
    ModalResult answer_ = ModalResult::No; // and with what
};
