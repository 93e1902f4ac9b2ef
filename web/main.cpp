// The game on a web page: the form made once the page has loaded, and the entries through which
// the page's clicks and intervals reach it.
#include "Unit2.h"

#include <emscripten.h>

namespace {

ClockRandom clockRandom;
TForm2* form = nullptr;

} // namespace

extern "C" {

// (the page calls these raw, as Module._zrout_click and so on: a question suspends the call that
// asked it, and meanwhile the mouth's interval still has to come in)
EMSCRIPTEN_KEEPALIVE void zrout_click(int button) {
    form->clicked(button);
}
EMSCRIPTEN_KEEPALIVE void zrout_tick(int timer) {
    form->ticked(timer);
}
EMSCRIPTEN_KEEPALIVE void zrout_new_game() {
    form->restart();
}
}

int main() {
    static TForm2 form2(clockRandom);
    form = &form2;
    form->FormCreate();
    return 0;
}
