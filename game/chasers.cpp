#include "game.h"

Changes Game::Timer2Timer() {
    return run(chaserTick(PieceId::Stihac));
}
Changes Game::Timer3Timer() {
    return run(chaserTick(PieceId::Stihac1));
}

// (no coroutine of its own: the question, if any, is the tick's last step, and its wait is
// the tick's)
Steps Game::chaserTick(PieceId chaser) {
    random_.Randomize();
    const int stepX = random_.Random(10);
    const int stepY = random_.Random(10);

    // Each test reads the place afresh, so a step that overshoots from the near side is
    // taken back by the second test: the chasers' lopsided approach.
    const Piece& c = piece(chaser);
    if (c.Left < targetX_)
        setLeft(chaser, std::int64_t(c.Left) + stepX);
    if (c.Left > targetX_)
        setLeft(chaser, std::int64_t(c.Left) - stepX);
    if (c.Top > targetY_)
        setTop(chaser, std::int64_t(c.Top) - stepY);
    if (c.Top < targetY_)
        setTop(chaser, std::int64_t(c.Top) + stepY);

    TRect overlapRect;
    if (!IntersectRect(overlapRect, piece(PieceId::Zrout).BoundsRect(), c.BoundsRect()))
        return {};
    switchChasers(false);
    return askAgain("Dostali tě, ještě jednou?");
}
