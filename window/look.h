#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

// The form was designed for Tahoma and Arial on a Windows desktop. Where those faces are
// missing, Liberation Sans stands in for both: in bold at 12 px it keeps the instruction label
// (about 411 px) inside the window, where Debian's default DejaVu Sans (about 490 px) would run
// past its right edge.
QFont tahoma(int pixelSize, bool bold = false);
QFont arial(int pixelSize);

// Stands in for the desktop colour that the form's background follows on Windows: the
// classic Windows desktop teal.
inline constexpr QColor DesktopColour{58, 110, 165};
inline constexpr QColor PlayerColour{0, 0, 255};
inline constexpr QColor ChaserColour{255, 0, 0};

// The client area: the designed outer size 474 x 339 less a 4 px frame and a 19 px title bar.
inline constexpr int ClientWidth = 466;
inline constexpr int ClientHeight = 312;

// The application icon, 32 x 32 in 16 colours.
QIcon appIcon();

// The program's style, and the form's face for all its windows. The end-of-game boxes use it
// too, as the system's message font matched the form's on the desktop the game was made for;
// and no second font is loaded for them.
void useGameLook();
