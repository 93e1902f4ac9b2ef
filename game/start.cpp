#include "game.h"

void Game::start() {
    for (int i = 0; i < DotCount; ++i)
        setVisible(dotId(i), true);

    random_.Randomize();
    setLeft(PieceId::Zrout, random_.Random(200) + 100);
    setTop(PieceId::Zrout, random_.Random(200) + 50);
    targetX_ = piece(PieceId::Zrout).Left;
    targetY_ = piece(PieceId::Zrout).Top;

    // The second chaser mirrors the first through (200, 150) and draws nothing of its own.
    setLeft(PieceId::Stihac, random_.Random(50) + 50);
    setLeft(PieceId::Stihac1, 400 - piece(PieceId::Stihac).Left);
    setTop(PieceId::Stihac, random_.Random(50) + 30);
    setTop(PieceId::Stihac1, 300 - piece(PieceId::Stihac).Top);

    switchChasers(true);
    changes_.addStart();
}

// Switching a timer to what it is already changes nothing; false -> true starts a full interval.
void Game::switchChasers(bool running) {
    if (chasersRunning_ == running)
        return;
    chasersRunning_ = running;
    changes_.addTimers();
}

// Yes starts a new game; any other answer closes the window and so ends the program.
Steps Game::askAgain(std::string_view question) {
    // (the answer in a variable of its own: GCC 12 goes on from a co_await in an if's condition
    // with a broken handler)
    const ModalResult answer = co_await show({question, true});
    if (answer == ModalResult::Yes)
        start();
    else
        close();
}

// The program ends once the running handler has returned.
void Game::close() {
    changes_.addClose();
}
