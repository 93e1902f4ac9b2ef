#include "form.h"
#include "game.h"

#include <algorithm>
#include <limits>

namespace {

// Where the form puts each piece before the first game moves the player and the chasers.
std::array<Piece, PieceCount> designedPieces() {
    std::array<Piece, PieceCount> pieces;
    for (int i = 0; i < PieceCount; ++i) {
        const form::Widget& w = form::ofPiece(i);
        pieces[std::size_t(i)] = {w.left, w.top, w.width, w.height, true, std::string(w.caption)};
    }
    return pieces;
}

// Positions are never clamped in play; only at the very ends of the 32-bit range does a piece
// stop, so that its Right and Bottom still fit.
std::int32_t held(std::int64_t value, std::int32_t size) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int64_t highest = std::int64_t(std::numeric_limits<std::int32_t>::max()) - size;
    return std::int32_t(std::clamp(value, lowest, highest));
}

} // namespace

Game::Game(RandomSource& random) : random_(random), pieces_(designedPieces()) {}

Changes Game::FormCreate() {
    start();
    return takeChanges();
}

Changes Game::run(Steps handler) {
    if (!handler.done())
        handler_ = std::move(handler);
    return takeChanges();
}

void Game::Shown::await_suspend(Steps::Handle handler) noexcept {
    game.waiting_ = box;
    game.goOn_ = handler;
}

void Game::answer(ModalResult result) {
    if (!waiting_)
        return;
    answer_ = result;
    waiting_.reset();
    Steps::goOn(std::exchange(goOn_, {}));
    if (handler_.done())
        handler_ = {};
}

void Game::place(PieceId id, std::int32_t left, std::int32_t top) {
    setLeft(id, left);
    setTop(id, top);
    if (id == PieceId::Zrout) {
        targetX_ = piece(id).Left;
        targetY_ = piece(id).Top;
    }
}

template <typename T> void Game::assign(PieceId id, T& slot, T value) {
    if (slot != value) {
        slot = value;
        changes_.add(id);
    }
}

void Game::setLeft(PieceId id, std::int64_t left) {
    assign(id, mut(id).Left, held(left, piece(id).Width));
}

void Game::setTop(PieceId id, std::int64_t top) {
    assign(id, mut(id).Top, held(top, piece(id).Height));
}

void Game::setVisible(PieceId id, bool visible) {
    assign(id, mut(id).Visible, visible);
}

void Game::setCaption(const std::string& caption) {
    Piece& p = mut(PieceId::Zrout);
    if (p.Caption != caption) {
        p.Caption = caption;
        changes_.addCaption();
    }
}
