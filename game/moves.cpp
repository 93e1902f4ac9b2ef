#include "game.h"

Changes Game::Button1Click() {
    return move(Axis::X, -MoveStep, Direction::Left);
}
Changes Game::Button2Click() {
    return move(Axis::X, MoveStep, Direction::Right);
}
Changes Game::Button3Click() {
    return move(Axis::Y, -MoveStep, Direction::Up);
}
Changes Game::Button4Click() {
    return move(Axis::Y, MoveStep, Direction::Down);
}

Changes Game::move(Axis axis, int delta, char code) {
    const Piece& player = piece(PieceId::Zrout);
    if (axis == Axis::X)
        setLeft(PieceId::Zrout, std::int64_t(player.Left) + delta);
    else
        setTop(PieceId::Zrout, std::int64_t(player.Top) + delta);

    zrani();

    // Recorded after zrani on purpose: a win answered with Yes keeps the winning move's
    // direction, and the target is then the new game's place, read back from the player.
    direction_ = code;
    if (axis == Axis::X)
        targetX_ = player.Left;
    else
        targetY_ = player.Top;
    return takeChanges();
}

void Game::zrani() {
    const TRect player = piece(PieceId::Zrout).BoundsRect();
    bool allEaten = true;
    for (int i = 0; i < DotCount; ++i) {
        if (PtInRect(player, dot(i).Centre()))
            setVisible(dotId(i), false);
        if (dot(i).Visible)
            allEaten = false;
    }
    if (!allEaten)
        return;

    stopChasers();
    host_.ShowMessage("Dokázal jsi to!");
    askAgain("Ještě jednou?");
}
