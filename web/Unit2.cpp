#include "Unit2.h"

#include "page.h"

#include <algorithm>
#include <cstdio>

namespace {

// A piece the rules have taken far off stops there on the page: the browser's own layout
// cannot hold every 32-bit place, and nothing that far out is in view anyway.
constexpr int FarAway = 1 << 12;

} // namespace

TForm2::TForm2(RandomSource& random) : game_(random, timer2_, timer3_, *this) {
    // the form's timers run from its creation
    timer1_.SetEnabled(true);
    timer2_.SetEnabled(true);
    timer3_.SetEnabled(true);
}

void TForm2::FormCreate() {
    apply(game_.FormCreate());
}

void TForm2::apply(Changes changes) {
    for (int i = 0; i < PieceCount; ++i) {
        if (!changes.has(PieceId(i)))
            continue;
        const Piece& p = game_.piece(PieceId(i));
        page::place(i, std::clamp(p.Left, -FarAway, FarAway), std::clamp(p.Top, -FarAway, FarAway),
                    p.Visible);
    }
    if (changes.caption())
        page::caption(game_.piece(PieceId::Zrout).Caption.c_str());
    // where a new game put the player: a tool that drives the page waits to see him there
    if (changes.started()) {
        const Piece& player = game_.piece(PieceId::Zrout);
        char line[64];
        std::snprintf(line, sizeof line, "game: new, player at %d,%d", int(player.Left),
                      int(player.Top));
        page::trace(line);
    }
}

void TForm2::played(const char* handler, Changes changes) {
    apply(changes);
    const Piece& player = game_.piece(PieceId::Zrout);
    char line[96];
    std::snprintf(line, sizeof line, "%s: player at %d,%d", handler, int(player.Left),
                  int(player.Top));
    page::trace(line);
}

void TForm2::clicked(int button) {
    if (asking_ || over_)
        return;
    switch (button) {
    case 1:
        return played("Button1Click", game_.Button1Click());
    case 2:
        return played("Button2Click", game_.Button2Click());
    case 3:
        return played("Button3Click", game_.Button3Click());
    case 4:
        return played("Button4Click", game_.Button4Click());
    }
}

PageTimer& TForm2::timer(int number) {
    return number == 1 ? timer1_ : number == 2 ? timer2_ : timer3_;
}

void TForm2::ticked(int number) {
    // a tick the page had already queued when its timer stopped
    if (number < 1 || number > 3 || !timer(number).Enabled() || over_)
        return;
    if (number == 1)
        apply(game_.Timer1Timer());
    else if (!asking_)
        apply(number == 2 ? game_.Timer2Timer() : game_.Timer3Timer());
}

void TForm2::restart() {
    if (!over_)
        return;
    over_ = false;
    timer1_.SetEnabled(true);
    game_.start();
    apply(game_.takeChanges());
}

void TForm2::ShowMessage(const std::string& text) {
    apply(game_.takeChanges());
    asking_ = true;
    page::ask(text.c_str(), false);
    asking_ = false;
}

ModalResult TForm2::MessageDlg(const std::string& text) {
    apply(game_.takeChanges());
    asking_ = true;
    const bool yes = page::ask(text.c_str(), true);
    asking_ = false;
    page::trace(yes ? "MessageDlg: Yes" : "MessageDlg: No");
    return yes ? ModalResult::Yes : ModalResult::No;
}

void TForm2::Close() {
    over_ = true;
    timer1_.SetEnabled(false);
    timer2_.SetEnabled(false);
    timer3_.SetEnabled(false);
    page::end();
}
