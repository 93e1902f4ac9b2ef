#include "game.h"

namespace {

struct Mouth {
    char direction;
    char closed;
    char open;
};

// The closed glyph belongs to the axis of the last move, the open one to its direction.
constexpr Mouth mouths[] = {{Direction::Left, '-', '<'},
                            {Direction::Right, '-', '>'},
                            {Direction::Up, 'l', '^'},
                            {Direction::Down, 'l', 'v'}};

} // namespace

Changes Game::Timer1Timer() {
    for (const Mouth& m : mouths) {
        if (direction_ != m.direction)
            continue;
        const std::string& caption = piece(PieceId::Zrout).Caption;
        const bool closed = caption.size() == 1 && caption.front() == m.closed;
        setCaption(std::string(1, closed ? m.open : m.closed));
    }
    return takeChanges();
}
