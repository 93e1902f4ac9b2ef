#pragma once

// The trace of play on stderr, in the Linux build's words, so that the tests read both programs
// alike. It is on where QT_LOGGING_RULES switches on the category zrout.play, as for the Linux
// build, or where ZROUT_TRACE=1; otherwise it costs one test a call.
bool tracing();
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
