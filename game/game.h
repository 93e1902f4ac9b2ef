#pragma once

#include "geometry.h"
#include "random.h"
#include "seams.h"

#include <array>
#include <cstdint>
#include <utility>

// The nine pieces, in the order the window creates their widgets' counterparts.
enum class PieceId { Zrout, Stihac, Stihac1, Dot1, Dot2, Dot3, Dot4, Dot5, Dot6 };
inline constexpr int PieceCount = 9;
inline constexpr int DotCount = 6;
constexpr PieceId dotId(int index) {
    return PieceId(int(PieceId::Dot1) + index);
}

// What a call changed, so the window touches only those widgets: a piece's place or
// visibility, and the player's caption.
class Changes {
public:
    void add(PieceId id) { bits_ |= 1u << int(id); }
    void addCaption() { bits_ |= 1u << PieceCount; }
    // A new game began, even one that put every piece back where it stood.
    void addStart() { bits_ |= 1u << (PieceCount + 1); }
    bool has(PieceId id) const { return bits_ & (1u << int(id)); }
    bool caption() const { return bits_ & (1u << PieceCount); }
    bool started() const { return bits_ & (1u << (PieceCount + 1)); }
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

// The rules of the game, with no widgets: the pieces, the chasers' target and the last
// direction, and the handlers that change them. Each handler returns what it changed.
class Game {
public:
    Game(RandomSource& random, Timer& timer2, Timer& timer3, Host& host);

    Changes FormCreate();
    Changes Button1Click(); // left
    Changes Button2Click(); // right
    Changes Button3Click(); // up
    Changes Button4Click(); // down
    Changes Timer1Timer();  // mouth
    Changes Timer2Timer();  // stihac
    Changes Timer3Timer();  // stihac1

    // A new game: all dots shown, the player and the chasers placed at random, chasers running.
    void start();
    // Eats the dots the player covers; on the last one, the win and its questions.
    void zrani();

    // What changed since the last call (the window takes it before opening a dialog too).
    Changes takeChanges() { return std::exchange(changes_, {}); }

    const Piece& piece(PieceId id) const { return pieces_[std::size_t(id)]; }
    const Piece& dot(int index) const { return piece(dotId(index)); }
    std::int32_t targetX() const { return targetX_; }
    std::int32_t targetY() const { return targetY_; }
    char direction() const { return direction_; }

    // Puts a piece somewhere, as start does; the player's place is recorded for the chasers.
    void place(PieceId id, std::int32_t left, std::int32_t top);

private:
    enum class Axis { X, Y };
    Changes move(Axis axis, int delta, char code);
    Changes chaserTick(PieceId chaser);
    void stopChasers();
    void askAgain(const std::string& question);

    Piece& mut(PieceId id) { return pieces_[std::size_t(id)]; }
    // Writes one property of a piece and notes the piece as changed if the value differs.
    template <typename T> void assign(PieceId id, T& slot, T value);
    void setLeft(PieceId id, std::int64_t left);
    void setTop(PieceId id, std::int64_t top);
    void setVisible(PieceId id, bool visible);
    void setCaption(const std::string& caption);

    RandomSource& random_;
    Timer& timer2_;
    Timer& timer3_;
    Host& host_;

    std::array<Piece, PieceCount> pieces_;
    std::int32_t targetX_ = 0;
    std::int32_t targetY_ = 0;
    char direction_ = Direction::None;
    Changes changes_;
};
