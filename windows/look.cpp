#include "look.h"
#include "system.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace {

HFONT font(const form::Font& f, UINT dpi) {
    wchar_t face[LF_FACESIZE] = L"";
    MultiByteToWideChar(CP_UTF8, 0, f.face.data(), int(f.face.size()), face, LF_FACESIZE - 1);
    return CreateFontW(-MulDiv(f.pixels, int(dpi), 96), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE,
                       f.centralEuropean ? EASTEUROPE_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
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

// uxtheme, loaded with the first piece drawn; common controls 6 have it loaded by then.
struct Theming {
    decltype(&OpenThemeData) open = nullptr;
    decltype(&CloseThemeData) close = nullptr;
    decltype(&DrawThemeBackground) draw = nullptr;
};

const Theming& theming() {
    static const Theming loaded = [] {
        Theming t;
        if (HMODULE uxtheme = systemLibrary(L"uxtheme.dll")) {
            auto entry = [uxtheme](const char* name) {
                return reinterpret_cast<void*>(GetProcAddress(uxtheme, name));
            };
            t.open = reinterpret_cast<decltype(t.open)>(entry("OpenThemeData"));
            t.close = reinterpret_cast<decltype(t.close)>(entry("CloseThemeData"));
            t.draw = reinterpret_cast<decltype(t.draw)>(entry("DrawThemeBackground"));
        }
        return t;
    }();
    return loaded;
}

// The face of a push button as the movement buttons have it: the theme's where visual styles
// are on for this control, the classic frame where they are off.
void drawFace(const DRAWITEMSTRUCT& item, bool pushed) {
    RECT r = item.rcItem;
    const Theming& t = theming();
    HTHEME theme = t.open && t.close && t.draw ? t.open(item.hwndItem, L"Button") : nullptr;
    if (!theme) {
        DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        return;
    }
    // (the theme's rounded corners show the form behind)
    auto* const behind =
        reinterpret_cast<HBRUSH>(GetClassLongPtrW(GetParent(item.hwndItem), GCLP_HBRBACKGROUND));
    FillRect(item.hDC, &r, behind);
    const int state = item.itemState & ODS_DISABLED ? PBS_DISABLED
                      : pushed                      ? PBS_PRESSED
                      : item.itemState & ODS_FOCUS  ? PBS_DEFAULTED
                                                    : PBS_NORMAL;
    t.draw(theme, item.hDC, BP_PUSHBUTTON, state, &r, nullptr);
    t.close(theme);
}

} // namespace

Fonts::Fonts(UINT dpi)
    : window(font(form::WindowFont, dpi)), label(font(form::LabelFont, dpi)),
      player(font(form::PlayerFont, dpi)), chaser(font(form::ChaserFont, dpi)) {}

HFONT Fonts::of(const form::Font& font) const {
    return font == form::LabelFont    ? label
           : font == form::PlayerFont ? player
           : font == form::ChaserFont ? chaser
                                      : window;
}

Fonts::~Fonts() {
    for (HFONT f : {window, label, player, chaser})
        DeleteObject(f);
}

COLORREF formColour() {
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    const double a = luminance(desktop), b = luminance(GetSysColor(COLOR_WINDOWTEXT));
    // 3:1, the contrast that large bold text needs to be read
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return contrast >= 3.0 ? desktop : colourOf(form::DesktopColour);
}

bool highContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void drawPiece(const DRAWITEMSTRUCT& item, COLORREF colour) {
    // (in high contrast the faces are the system's, black or white: so are the captions, which
    // their shapes tell apart)
    if (highContrast())
        colour = GetSysColor(COLOR_BTNTEXT);
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    drawFace(item, pushed);
    wchar_t caption[8];
    const int length = GetWindowTextW(item.hwndItem, caption, 8);
    const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(item.hDC, colour);
    auto* const f = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(item.hDC, f);
    if (pushed)
        OffsetRect(&r, 1, 1);
    DrawTextW(item.hDC, caption, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
    SetTextColor(item.hDC, oldColour);
    SetBkMode(item.hDC, oldMode);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}
