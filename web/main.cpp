// The game on a web page: the form made once the page has loaded, and the entries through which
// the page's clicks and intervals reach it.
#include "Unit2.h"
#include "record.h"

#include <emscripten.h>

namespace {

TForm2* Form2 = nullptr;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zrout_event(int event) {
    Form2->happened(event);
}
EMSCRIPTEN_KEEPALIVE void zrout_answer(int yes) {
    Form2->answered(yes != 0);
}
EMSCRIPTEN_KEEPALIVE void zrout_new_game() {
    Form2->restart();
}
}

// The page hands on a seed (?seed=N) as the program's one argument.
int main(int argc, char** argv) {
    const std::optional<std::uint64_t> seed = argc > 1 ? parseSeed(argv[1]) : std::nullopt;
    static ClockRandom random = ClockRandom::forPlay(seed, [](std::uint64_t reading) {
        if (page::tracing())
            page::trace(record::clock(reading).c_str());
    });
    static TForm2 form2(random);
    Form2 = &form2;
    Form2->FormCreate(seed);
    return 0;
}
