#pragma once

// When the trace of play is on (category zrout.play), it also says what the window system
// hands the game's windows: every key pressed, and every request to close a window. A test
// that drives the real program from outside can then tell input that never reached the game
// from input that the game mishandled.
void traceWhatTheWindowSystemHands();
