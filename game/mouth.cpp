#include "game.h"

namespace {

struct Mouth {
    char direction;
    QChar closed;
    QChar open;
};

// The closed glyph belongs to the axis of the last move, the open one to its direction.
constexpr Mouth mouths[] = {{Direction::Left, u'-', u'<'},
                            {Direction::Right, u'-', u'>'},
                            {Direction::Up, u'l', u'^'},
                            {Direction::Down, u'l', u'v'}};

} // namespace

Changes Game::Timer1Timer() {
    for (const Mouth& m : mouths) {
        if (direction_ != m.direction)
            continue;
        const QString& caption = piece(PieceId::Zrout).Caption;
        const bool closed = caption.size() == 1 && caption.front() == m.closed;
        setCaption(QString(closed ? m.open : m.closed));
    }
    return takeChanges();
}
