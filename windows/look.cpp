/*
 * Makes the form's fonts, chooses its background colour and paints owner-drawn buttons. Fonts
 * holds four GDI handles from construction to destruction, so no control may still use one
 * afterwards. Painting reads the font back from the button, so it depends on an earlier
 * WM_SETFONT.
 */
#include "look.h"

#include <algorithm>

namespace {

HFONT font(const wchar_t* face, int pixels, UINT dpi, bool bold, BYTE charset = DEFAULT_CHARSET) {
    // The negative height asks for character height, not cell height: 11 pixels at 144 DPI gives
    // -17, as MulDiv rounds 16.5 up.
    return CreateFontW(-MulDiv(pixels, int(dpi), 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

double luminance(COLORREF colour) {
    // (a gamma of 2 for sRGB's curve: close enough to tell readable from unreadable)
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c * c;
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

} // namespace

Fonts::Fonts(UINT dpi)
    : window(font(L"Tahoma", 11, dpi, false)), label(font(L"Tahoma", 12, dpi, true)),
      player(font(L"Arial", 13, dpi, false, EASTEUROPE_CHARSET)),
      chaser(font(L"Tahoma", 13, dpi, true)) {}

Fonts::~Fonts() {
    for (HFONT f : {window, label, player, chaser})
        DeleteObject(f);
}

COLORREF formColour() {
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    // Black text on a black desktop gives 0.05 / 0.05 = 1, so the blue is used; a white desktop
    // gives 1.05 / 0.05 = 21 and is kept.
    const double a = luminance(desktop), b = luminance(GetSysColor(COLOR_WINDOWTEXT));
    // 3:1, the contrast that large bold text needs to be read
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return contrast >= 3.0 ? desktop : RGB(58, 110, 165);
}

void drawPiece(const DRAWITEMSTRUCT& item, COLORREF colour) {
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    // Room for seven characters and the terminator; a longer caption is cut.
    wchar_t caption[8];
    const int length = GetWindowTextW(item.hwndItem, caption, 8);
    const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(item.hDC, colour);
    auto* const f = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(item.hDC, f);
    // Only the caption shifts, as the frame is already drawn.
    if (pushed)
        OffsetRect(&r, 1, 1);
    DrawTextW(item.hDC, caption, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
    SetTextColor(item.hDC, oldColour);
    SetBkMode(item.hDC, oldMode);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        // Starts again from rcItem, since r may have been shifted.
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}
