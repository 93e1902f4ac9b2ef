/*
 * Passes each call in the page namespace on to zroutPage through a JavaScript function of its own.
 * Numbers cross as they are, but text crosses as a pointer into the program's memory, so it is
 * converted to or from a JavaScript string on the way.
 */
#include "page.h"

#include <emscripten.h>

#include <string>

// (zroutPage is page.js's one object; emscripten from 3.1.37 on includes only the run-time
// functions that the code names, emscripten 3.1.6 always had this one)
#ifdef EM_JS_DEPS
EM_JS_DEPS(zrout_page, "$UTF8ToString,$stringToUTF8");
#endif
// A C++ bool arrives here as the number 0 or 1; !! makes it a JavaScript boolean again.
EM_JS(void, zrout_place, (int piece, int left, int top, int visible),
      { zroutPage.place(piece, left, top, !!visible); });
EM_JS(void, zrout_caption, (const char* text), { zroutPage.caption(UTF8ToString(text)); });
EM_JS(int, zrout_shown, (int piece, int what), { return zroutPage.shown(piece)[what]; });
EM_JS(void, zrout_shown_caption, (char* into, int size),
      { stringToUTF8(zroutPage.shownCaption(), into, size); });
EM_JS(void, zrout_timer, (int event, int interval, int enabled),
      { zroutPage.timer(event, interval, !!enabled); });
EM_JS(void, zrout_ask, (const char* text, int question),
      { zroutPage.ask(UTF8ToString(text), !!question); });
EM_JS(void, zrout_end, (), { zroutPage.end(); });
EM_JS(void, zrout_trace, (const char* line), { zroutPage.trace(UTF8ToString(line)); });
EM_JS(int, zrout_tracing, (), { return zroutPage.tracing ? 1 : 0; });

namespace page {

void place(int piece, int left, int top, bool visible) {
    zrout_place(piece, left, top, visible);
}
void caption(const char* utf8) {
    zrout_caption(utf8);
}
int shown(int piece, int what) {
    return zrout_shown(piece, what);
}
std::string shownCaption() {
    // stringToUTF8 counts the closing zero within the size, so at most 63 bytes of caption come
    // back and a longer one is cut.
    char text[64] = "";
    zrout_shown_caption(text, int(sizeof text));
    return text;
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
bool tracing() {
    // The page is asked at the first call only; a later change of zroutPage.tracing goes
    // unnoticed.
    static const bool on = zrout_tracing() != 0;
    return on;
}
void trace(const char* line) {
    zrout_trace(line);
}

} // namespace page
