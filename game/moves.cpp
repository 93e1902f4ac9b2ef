#include "game.h"

Changes Game::Button1Click() {
    return run(move(Axis::X, -MoveStep, Direction::Left));
}
Changes Game::Button2Click() {
    return run(move(Axis::X, MoveStep, Direction::Right));
}
Changes Game::Button3Click() {
    return run(move(Axis::Y, -MoveStep, Direction::Up));
}
Changes Game::Button4Click() {
    return run(move(Axis::Y, MoveStep, Direction::Down));
}

Steps Game::move(Axis axis, int delta, char code) {
    const Piece& player = piece(PieceId::Zrout);
    if (axis == Axis::X)
        setLeft(PieceId::Zrout, std::int64_t(player.Left) + delta);
    else
        setTop(PieceId::Zrout, std::int64_t(player.Top) + delta);

    co_await zrani();

    // Recorded after zrani on purpose: a win answered with Yes keeps the winning move's
    // direction, and the target is then the new game's place, read back from the player.
    direction_ = code;
    if (axis == Axis::X)
        targetX_ = player.Left;
    else
        targetY_ = player.Top;
}

Steps Game::zrani() {
    const TRect player = piece(PieceId::Zrout).BoundsRect();
    bool allEaten = true;
    for (int i = 0; i < DotCount; ++i) {
        if (PtInRect(player, dot(i).Centre()))
            setVisible(dotId(i), false);
        if (dot(i).Visible)
            allEaten = false;
    }
    if (!allEaten)
        return {};

    switchChasers(false);
    return won();
}

// The win's message, then its question.
Steps Game::won() {
    co_await show({"Dokázal jsi to!", false});
    co_await askAgain("Ještě jednou?");
}
