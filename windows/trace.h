#pragma once

// The trace of play on stderr, in the Linux build's words, so that the tests read both programs
// alike. It is on where QT_LOGGING_RULES switches on the category zrout.play, as for the Linux
// build, or where ZROUT_TRACE=1; otherwise it costs one test a call.
bool tracing();
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct tagMSG;
// A key that the window system hands the program, traced before the program sees it: a test
// that drives the program from outside can then tell a press that never came from one that the
// game or a box mishandled.
void traceKey(const tagMSG& message);
