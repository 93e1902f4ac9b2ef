// The Windows window from inside, with the rules' randomness and questions in the test's hands:
// what a player cannot reach from outside, or not at will. Prints one line a failed check and
// "N passed, N failed" at the end; exit status 1 when a check failed.
#include "Unit2.h"

#include <oleacc.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

int passed = 0, failed = 0;

bool check(bool ok, const char* what, int line) {
    if (ok) {
        ++passed;
        return true;
    }
    ++failed;
    std::fprintf(stderr, "FAIL: line %d: %s\n", line, what);
    return false;
}
#define CHECK(condition) check((condition), #condition, __LINE__)

// Draws laid down by the test; then zeros.
class Draws final : public RandomSource {
public:
    std::deque<int> draws;
    void Randomize() override {}
    int Random(int) override {
        if (draws.empty())
            return 0;
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }
};

// Answers No, after running what the test asks inside the box.
class Answers final : public Dialogs {
public:
    std::vector<std::string> shown;
    std::function<void()> whileOpen;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    ModalResult MessageDlg(const std::string& text) override {
        shown.push_back(text);
        if (whileOpen)
            whileOpen();
        return ModalResult::No;
    }
};

RECT placeOf(HWND form, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void click(const TForm2& form, HWND button, int times = 1) {
    for (int i = 0; i < times; ++i)
        SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
}

bool tab(TForm2& form, bool shift = false) {
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    if (shift) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    const bool taken = form.moveFocus(tab);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return taken;
}

// The pieces are stacked over the dots, the chasers over the player; the keyboard goes round
// the form's own order, which the stacking is not.
void stackingAndTabOrder(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    auto above = [](HWND a, HWND b) {
        for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == b)
                return true;
        return false;
    };
    CHECK(above(form.stihac1, form.zrout) && above(form.stihac, form.zrout));
    for (HWND dot : form.RadioButton)
        CHECK(above(form.zrout, dot));

    SetFocus(form.Button4);
    CHECK(tab(form) && GetFocus() == form.zrout);
    SetFocus(form.stihac);
    CHECK(tab(form) && GetFocus() == form.RadioButton[0]);
    SetFocus(form.Button1);
    CHECK(tab(form, true) && GetFocus() == form.stihac1);
    MSG letter{form.Button1, WM_KEYDOWN, 'D', 0, 0, {}};
    CHECK(!form.moveFocus(letter));
}

// An eaten dot that had the keyboard hands it on to the next control of the form's order.
void anEatenDotHandsTheKeyboardOn(HINSTANCE instance) {
    Draws random;
    random.draws = {0, 15}; // the player at 100, 65: dot 1's middle is at 68, 140
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    SetFocus(form.RadioButton[0]);
    click(form, form.Button1, 9);  // left to 55
    click(form, form.Button4, 12); // down to 125: the middle is inside
    CHECK(!IsWindowVisible(form.RadioButton[0]));
    CHECK(GetFocus() == form.RadioButton[1]);
}

// A piece wanders any distance; its control stops far off, where the window's sums are safe.
void aPieceFarAwayStopsFarOff(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    click(form, form.Button1, 850); // 4,250 px to the left
    CHECK(form.game().piece(PieceId::Zrout).Left == 100 - 4250);
    const UINT dpi = GetDpiForWindow(form.handle());
    CHECK(placeOf(form.handle(), form.zrout).left == MulDiv(-(1 << 12), int(dpi), 96));
    click(form, form.Button2, 850);
    CHECK(placeOf(form.handle(), form.zrout).left == MulDiv(100, int(dpi), 96));
}

// Under the question the chasers' timers are stopped: a tick already on its way is dropped,
// while the mouth's timer goes on.
void underTheQuestionStaleTicksAreDropped(HINSTANCE instance) {
    Draws random;
    // the player at 100, 60 and the first chaser at 99, 79, over him; its first steps are 0
    random.draws = {0, 10, 49, 49, 0, 0, 5, 5}; // (5, 5: a stale tick would move it)
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    click(form, form.Button1); // a direction for the mouth: right
    click(form, form.Button2);
    const Piece before = form.game().piece(PieceId::Stihac);
    std::string captions;
    bool asked = false;
    answers.whileOpen = [&] {
        if (std::exchange(asked, true))
            return; // (a tick that came through would ask again)
        SendMessageW(form.handle(), WM_TIMER, 2, 0);
        SendMessageW(form.handle(), WM_TIMER, 3, 0);
        SendMessageW(form.handle(), WM_TIMER, 1, 0);
        captions += form.game().piece(PieceId::Zrout).Caption;
        SendMessageW(form.handle(), WM_TIMER, 1, 0);
        captions += form.game().piece(PieceId::Zrout).Caption;
    };
    SendMessageW(form.handle(), WM_TIMER, 2, 0);
    CHECK(answers.shown == std::vector<std::string>{"Dostali tě, ještě jednou?"});
    CHECK(form.game().piece(PieceId::Stihac).Left == before.Left &&
          form.game().piece(PieceId::Stihac).Top == before.Top);
    if (!CHECK(captions == "->"))
        std::fprintf(stderr, "  the mouth under the question showed %s\n", captions.c_str());
    CHECK(!IsWindow(form.handle())); // No closed the window
}

// A game minimised, or made the active window while minimised (Alt+Tab may), gives none of its
// controls the keyboard, as Windows' own handling does not, and takes no letter: a letter would
// move the player unseen. Restored, the keyboard is back with the control that had it.
void aMinimisedGameHoldsNoKeyboard(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    SetActiveWindow(form.handle());
    SetFocus(form.Button3);
    // a letter typed now, where Windows sends it (with no window holding the keyboard, to the
    // active one, as a system key), through what the program does with it
    const auto typed = [&form](wchar_t letter) {
        MSG m{GetFocus(), WM_CHAR, letter, 0, 0, {}};
        if (!m.hwnd)
            m = {GetActiveWindow(), WM_SYSCHAR, letter, 0, 0, {}};
        if (!form.takeInput(m))
            DispatchMessageW(&m);
    };
    const RECT at = placeOf(form.handle(), form.zrout);
    ShowWindow(form.handle(), SW_MINIMIZE);
    CHECK(!IsChild(form.handle(), GetFocus()));
    typed(L'd');
    // another window active meanwhile, then the minimised game again
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, instance, nullptr);
    SetActiveWindow(other);
    SetActiveWindow(form.handle());
    CHECK(IsIconic(form.handle()) && GetActiveWindow() == form.handle());
    CHECK(!IsChild(form.handle(), GetFocus()));
    typed(L'd');
    CHECK(placeOf(form.handle(), form.zrout).left == at.left);
    ShowWindow(form.handle(), SW_RESTORE);
    CHECK(GetFocus() == form.Button3);
    typed(L'd');
    CHECK(placeOf(form.handle(), form.zrout).left == at.left + 5);
    DestroyWindow(other);
}

// The width of one of the window's icons, small or large, as Windows shows it: the window's own,
// else its class's (0 where it has none).
int iconWidth(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    if (!icon)
        icon = reinterpret_cast<HICON>(
            GetClassLongPtrW(window, which == ICON_SMALL ? GCLP_HICONSM : GCLP_HICON));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP picture{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return picture.bmWidth;
}

// Moved to a screen of 144 DPI, the window scales every control by half again, and its icons
// are drawn for that screen, as they were for the one it opened on.
void anotherScreensDpiScalesEverything(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    const UINT opened = GetDpiForWindow(form.handle());
    CHECK(iconWidth(form.handle(), ICON_SMALL) == GetSystemMetricsForDpi(SM_CXSMICON, opened));
    CHECK(iconWidth(form.handle(), ICON_BIG) == GetSystemMetricsForDpi(SM_CXICON, opened));
    RECT suggested{0, 0, 711, 509};
    SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT b = placeOf(form.handle(), form.Button2);
    CHECK(b.left == 660 && b.top == 384 && b.right - b.left == 38);
    const RECT dot = placeOf(form.handle(), form.RadioButton[3]);
    CHECK(dot.left == 120 && dot.top == 300 && dot.right - dot.left == 26);
    click(form, form.Button2);
    CHECK(placeOf(form.handle(), form.zrout).left == MulDiv(105, 144, 96));
    CHECK(iconWidth(form.handle(), ICON_SMALL) == GetSystemMetricsForDpi(SM_CXSMICON, 144));
    CHECK(iconWidth(form.handle(), ICON_BIG) == GetSystemMetricsForDpi(SM_CXICON, 144));
}

// The desktop's colour changed in the control panel: the form follows it.
void theSystemsColoursAreFollowed(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    const int element = COLOR_BACKGROUND;
    const COLORREF was = GetSysColor(element), light = RGB(200, 220, 240);
    SetSysColors(1, &element, &light);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(form.handle(), GCLP_HBRBACKGROUND)),
               sizeof brush, &brush);
    CHECK(brush.lbColor == light);
    SetSysColors(1, &element, &was);
}

// A button as it paints itself: its pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Picture printed(HWND button) {
    RECT r;
    GetClientRect(button, &r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    Picture picture{r.right, r.bottom, {}};
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            picture.pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// A button's frame as it paints itself: its left and top edges, two pixels deep, the corners
// and the caption aside.
std::vector<COLORREF> frameOf(HWND button) {
    const Picture picture = printed(button);
    std::vector<COLORREF> frame;
    for (int along = 4; along < picture.height - 4; ++along)
        for (int depth = 0; depth < 2; ++depth) {
            frame.push_back(picture.at(depth, along));
            frame.push_back(picture.at(along, depth));
        }
    return frame;
}

// The pieces, which the window draws itself, have the movement buttons' frame: the theme's
// while visual styles are on, the classic one once they are off.
void thePiecesLookLikeTheButtons(HINSTANCE instance) {
    Draws random;
    Answers answers;
    TForm2 form(random, instance, &answers);
    ShowWindow(form.handle(), SW_SHOW);
    SetFocus(form.Button1);
    if (!CHECK(IsAppThemed()))
        std::fprintf(stderr, "  (visual styles are off: the themed frame is not seen)\n");
    const std::vector<COLORREF> button = frameOf(form.Button3);
    CHECK(frameOf(form.zrout) == button);
    CHECK(frameOf(form.stihac) == button);
    for (HWND control : {form.Button3, form.zrout})
        SetWindowTheme(control, L" ", L" ");
    const std::vector<COLORREF> classic = frameOf(form.Button3);
    CHECK(classic != button);
    CHECK(frameOf(form.zrout) == classic);
}

// In high contrast, black or white (where visual styles are off), the pieces' captions are in
// the system's colour for the text of buttons, on the system's face: the player's blue, which
// black hides, is not drawn.
void highContrastIsFollowed(HINSTANCE instance) {
    HIGHCONTRASTW was{};
    was.cbSize = sizeof was;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof was, &was, 0);
    HIGHCONTRASTW on = was;
    on.dwFlags |= HCF_HIGHCONTRASTON;
    if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, 0) || !highContrast()) {
        // (Wine 8 and 10 keep no high contrast: SPI_GETHIGHCONTRAST always says it is off)
        std::fprintf(stderr, "  (this system has no high contrast to turn on: not seen)\n");
        return;
    }
    const int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT};
    const COLORREF saved[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    const COLORREF blue = colourOf(form::Widgets[std::size_t(form::indexOf("zrout"))].font.colour);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (const auto& [face, text] : {std::pair{black, white}, std::pair{white, black}}) {
        const COLORREF scheme[] = {face, text};
        SetSysColors(2, elements, scheme);
        Draws random;
        Answers answers;
        TForm2 form(random, instance, &answers);
        ShowWindow(form.handle(), SW_SHOW);
        SetWindowTheme(form.zrout, L" ", L" ");
        const std::vector<COLORREF> player = printed(form.zrout).pixels;
        const auto has = [&player](COLORREF c) {
            return std::find(player.begin(), player.end(), c) != player.end();
        };
        CHECK(has(face) && has(text));
        CHECK(!has(blue));
    }
    SetSysColors(2, elements, saved);
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof was, &was, 0);
}

// A control's object hands on to Windows' own what it does not answer itself. A screen reader
// may hold it after the window has gone: it is told so, and nothing of the gone form is read.
void aReadersObject(HINSTANCE instance) {
    IAccessible* object = nullptr;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    {
        Draws random;
        Answers answers;
        TForm2 form(random, instance, &answers);
        const LRESULT handed = SendMessageW(form.zrout, WM_GETOBJECT, 0, OBJID_CLIENT);
        if (!CHECK(handed > 0 && SUCCEEDED(ObjectFromLresult(handed, IID_IAccessible, 0,
                                                             reinterpret_cast<void**>(&object)))))
            return;
        BSTR description = nullptr;
        CHECK(object->get_accDescription(self, &description) == S_OK && description &&
              std::wstring(description) == L"hráč");
        SysFreeString(description);
        // what the object does not answer itself, Windows' own answers: the control's window
        IOleWindow* window = nullptr;
        HWND itsWindow = nullptr;
        if (CHECK(SUCCEEDED(
                object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) &&
            window) {
            window->GetWindow(&itsWindow);
            window->Release();
        }
        CHECK(itsWindow == form.zrout);
    }
    BSTR name = nullptr;
    VARIANT role{};
    CHECK(object->get_accName(self, &name) == CO_E_OBJNOTCONNECTED && !name);
    CHECK(object->get_accRole(self, &role) == CO_E_OBJNOTCONNECTED);
    object->Release();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    for (auto* test : {stackingAndTabOrder, anEatenDotHandsTheKeyboardOn, aPieceFarAwayStopsFarOff,
                       underTheQuestionStaleTicksAreDropped, aMinimisedGameHoldsNoKeyboard,
                       anotherScreensDpiScalesEverything, theSystemsColoursAreFollowed,
                       thePiecesLookLikeTheButtons, highContrastIsFollowed, aReadersObject})
        test(instance);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
