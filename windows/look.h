#pragma once

#include "form.h"

#include <windows.h>

// The form's fonts at one resolution (they are made anew when the window moves to a screen of
// another DPI), its colours, and the drawing of the pieces, whose captions are coloured.
struct Fonts {
    explicit Fonts(UINT dpi);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT window; // Tahoma 11 px: the movement buttons and the dots
    HFONT label;  // Tahoma 12 px bold
    HFONT player; // Arial 13 px, Central European
    HFONT chaser; // Tahoma 13 px bold

    // One of the form's fonts.
    HFONT of(const form::Font& font) const;
};

// The desktop's colour, as the form asks, where the label's text stands out on it; Windows 10
// and 11 report a black desktop, and there the game keeps the Linux build's blue.
COLORREF formColour();

constexpr COLORREF colourOf(std::uint32_t rgb) {
    return RGB(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff);
}

// Whether the player has asked Windows for high contrast.
bool highContrast();

// An owner-drawn push button, in the look of the others, with its caption in the given colour;
// in high contrast, in the system's colour for the text of buttons.
void drawPiece(const DRAWITEMSTRUCT& item, COLORREF colour);
