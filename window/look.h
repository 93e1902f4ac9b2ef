#pragma once

#include "form.h"

#include <QColor>
#include <QFont>
#include <QIcon>

// The form was designed for Tahoma and Arial on a Windows desktop. Where those faces are
// missing, Liberation Sans stands in for both: in bold at 12 px it keeps the instruction label
// (about 411 px) inside the window, where Debian's default DejaVu Sans (about 490 px) would run
// past its right edge.
QFont tahoma(int pixelSize, bool bold = false);
QFont arial(int pixelSize);
// One of the form's fonts (its colour aside).
QFont fontOf(const form::Font& font);

constexpr QColor colourOf(std::uint32_t rgb) {
    return QColor(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff));
}
// Stands in for the desktop colour that the form's background follows on Windows.
inline constexpr QColor DesktopColour = colourOf(form::DesktopColour);
inline constexpr QColor PlayerColour = colourOf(form::PlayerFont.colour);
inline constexpr QColor ChaserColour = colourOf(form::ChaserFont.colour);

using form::ClientHeight;
using form::ClientWidth;

// The application icon, 32 x 32 in 16 colours.
QIcon appIcon();

// The program's style, and the form's face for all its windows. The end-of-game boxes use it
// too, as the system's message font matched the form's on the desktop the game was made for;
// and no second font is loaded for them.
void useGameLook();
