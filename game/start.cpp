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

    timer2_.SetEnabled(true);
    timer3_.SetEnabled(true);
    changes_.addStart();
}

void Game::stopChasers() {
    timer2_.SetEnabled(false);
    timer3_.SetEnabled(false);
}

// Yes starts a new game; any other answer closes the window and so ends the program.
void Game::askAgain(const std::string& question) {
    if (host_.MessageDlg(question) == ModalResult::Yes)
        start();
    else
        host_.Close();
}
