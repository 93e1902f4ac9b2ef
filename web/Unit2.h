#pragma once

#include "game.h"
#include "timer.h"

// The game window as a web page: the form's timers, and the binding of the page's clicks and
// ticks to the rules. The page (page.js) holds the controls; this side tells it what changed.
class TForm2 final : private Host {
public:
    explicit TForm2(RandomSource& random);

    void FormCreate();
    // A movement button, 1 to 4 (a, d, w, s), clicked or pressed by its letter.
    void clicked(int button);
    void ticked(int timer);
    // The page's "new game" after the end: the desktop program would have ended instead.
    void restart();

    const Game& game() const { return game_; }

private:
    void apply(Changes changes);
    void played(const char* handler, Changes changes);
    PageTimer& timer(int number);

    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text) override;
    void Close() override;

    PageTimer timer1_{1, 200};
    PageTimer timer2_{2, 150};
    PageTimer timer3_{3, 150};
    Game game_;
    // While a dialog waits, only the mouth's timer reaches the rules; after the end, nothing.
    bool asking_ = false;
    bool over_ = false;
};
