#pragma once

// A session that sets no locale at all (nothing, or C or POSIX) gets UTF-8 character handling
// quietly: Qt 6.8 and later switch to C.UTF-8 themselves in that case and say so in four lines
// on stderr, Qt 6.4 says nothing, and the game is the same either way. A locale that the
// player chose and that is not UTF-8 is left to Qt, and so is its warning.
// Call before the application object is made.
void useUtf8WithoutALocale();
