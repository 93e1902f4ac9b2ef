#include "page.h"

#include <emscripten.h>

// (zroutPage is page.js's one object; emscripten from 3.1.37 on includes only the run-time
// functions that the code names, emscripten 3.1.6 always had this one)
#ifdef EM_JS_DEPS
EM_JS_DEPS(zrout_page, "$UTF8ToString");
#endif
EM_JS(void, zrout_place, (int piece, int left, int top, int visible),
      { zroutPage.place(piece, left, top, !!visible); });
EM_JS(void, zrout_caption, (const char* text), { zroutPage.caption(UTF8ToString(text)); });
EM_JS(void, zrout_timer, (int event, int interval, int enabled),
      { zroutPage.timer(event, interval, !!enabled); });
EM_JS(void, zrout_ask, (const char* text, int question),
      { zroutPage.ask(UTF8ToString(text), !!question); });
EM_JS(void, zrout_end, (), { zroutPage.end(); });
EM_JS(void, zrout_trace, (const char* line), { zroutPage.trace(UTF8ToString(line)); });

namespace page {

void place(int piece, int left, int top, bool visible) {
    zrout_place(piece, left, top, visible);
}
void caption(const char* utf8) {
    zrout_caption(utf8);
}
void timer(int event, int interval, bool enabled) {
    zrout_timer(event, interval, enabled);
}
void ask(const char* utf8, bool question) {
    zrout_ask(utf8, question);
}
void end() {
    zrout_end();
}
void trace(const char* line) {
    zrout_trace(line);
}

} // namespace page
