#pragma once

// --help, --help-all and --version are answered before any window system is touched, so they
// work without a display; everything else on the command line is Qt's or ignored.
// Returns only when the game is to start.
void answerInformationalOptions(int argc, char* argv[]);
