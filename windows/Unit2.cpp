#include "Unit2.h"
#include "boxes.h"
#include "text.h"
#include "trace.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Each control's id is its place in the form's table from 100 on; none is IDOK or IDCANCEL,
// which the dialog manager sends for Enter and Escape where no button answers them.
constexpr int FirstId = 100;

constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// Shown itself, whether or not the window is yet.
bool showing(HWND control) {
    return GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE;
}

std::wstring programName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

std::wstring wide(std::string_view utf8) {
    return widen(std::string(utf8));
}

DWORD styleOf(const form::Widget& w) {
    switch (w.kind) {
    case form::Kind::Label:
        return SS_LEFT | SS_NOPREFIX;
    case form::Kind::RadioButton:
        return BS_AUTORADIOBUTTON | WS_TABSTOP;
    case form::Kind::PushButton:
        break;
    }
    // a push button's text colour is not ours to set unless the window draws it
    return (w.font.colour == form::WindowText ? BS_PUSHBUTTON : BS_OWNERDRAW) | WS_TABSTOP;
}

LONG roleOf(form::Kind kind) {
    return kind == form::Kind::Label         ? ROLE_SYSTEM_STATICTEXT
           : kind == form::Kind::RadioButton ? ROLE_SYSTEM_RADIOBUTTON
                                             : ROLE_SYSTEM_PUSHBUTTON;
}

} // namespace

TForm2::TForm2(RandomSource& random, HINSTANCE instance, Dialogs* dialogs,
               std::optional<std::uint64_t> seed)
    : instance_(instance), dialogs_(dialogs), background_(CreateSolidBrush(formColour())),
      game_(random), play_(game_, *this) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = windowProc;
    form.hInstance = instance;
    // the class's icons at the system's DPI, which is the window's unless it opens on a screen of
    // another (then it is given its own: each icon set on a window costs Wine a tenth of the
    // start, to no purpose where the class's are right)
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    // (a size of our own asked of LoadImageW: the icon is ours to destroy)
    classSmallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), 0));
    form.hIconSm = classSmallIcon_;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = background_;
    form.lpszClassName = L"TForm2";
    if (!RegisterClassExW(&form))
        return;

    // placed where it was designed, not where Windows would cascade it, and sized for the
    // resolution of the screen it opens on, which is the system's only until the player changes
    // the scaling without signing out, or on a second screen
    dpi_ = GetDpiForSystem();
    CreateWindowExW(0, L"TForm2", wide(form::Caption).c_str(), Style, 0, 0, outerSize().cx,
                    outerSize().cy, nullptr, nullptr, instance, this);
    if (!window_)
        return;
    if (const UINT opened = GetDpiForWindow(window_); opened != dpi_) {
        dpi_ = opened;
        SetWindowPos(window_, nullptr, 0, 0, outerSize().cx, outerSize().cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        setIcons();
    }
    fonts_ = std::make_unique<Fonts>(dpi_);

    // Each control is made where the form puts it, with its font: placing fourteen controls
    // again once they are made cost a fifth of the start under Wine. Screen readers learn from
    // the descriptions what each piece is; the dots, with no caption, get a name as well (an
    // empty name is the control's caption, read when asked).
    for (std::size_t i = 0; i < Count; ++i) {
        const form::Widget& w = form::Widgets[i];
        at_[i] = {w.left, w.top};
        readings_[i] = {wide(w.readerName), wide(w.description), roleOf(w.kind)};
        const wchar_t* kind = w.kind == form::Kind::Label ? L"STATIC" : L"BUTTON";
        const RECT box = boxOf(i);
        HWND made =
            CreateWindowExW(0, kind, wide(w.caption).c_str(), Child | styleOf(w), box.left, box.top,
                            box.right - box.left, box.bottom - box.top, window_,
                            reinterpret_cast<HMENU>(INT_PTR(FirstId + int(i))), instance_, nullptr);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->of(w.font)), FALSE);
        makeAccessible(made, &readings_[i]);
        controls_[i] = made;
    }
    auto named = [this](std::string_view name) {
        return controls_[std::size_t(form::indexOf(name))];
    };
    Label1 = named("Label1");
    Button1 = named("Button1");
    Button2 = named("Button2");
    Button3 = named("Button3");
    Button4 = named("Button4");
    zrout = named("zrout");
    stihac = named("stihac");
    stihac1 = named("stihac1");
    for (int i = 0; i < DotCount; ++i)
        RadioButton[std::size_t(i)] = named(form::ofPiece(int(dotId(i))).name);

    // Stacking, unlike the tab order, is ours to choose: the pieces move over the dots, and a
    // chaser that catches the player is seen on top of him.
    for (int level = 1; level <= 2; ++level)
        for (std::size_t i = 0; i < Count; ++i)
            if (form::Widgets[i].stacking == level)
                SetWindowPos(controls_[i], HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    lastFocus_ = Button1;
    wanted_.fill(true);
    play_.open(seed);
}

TForm2::~TForm2() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    // (the class paints with the brush)
    UnregisterClassW(L"TForm2", instance_);
    DeleteObject(background_);
    for (HICON icon : icons_)
        if (icon)
            DestroyIcon(icon);
    if (classSmallIcon_)
        DestroyIcon(classSmallIcon_);
}

// The window's outer size for the form's client area at the window's resolution, in whatever
// frame this Windows draws: Windows 10 and 11 pad theirs, and the form's outer size would cut
// off the d and s buttons there. With the classic frame the outer size is the form's.
SIZE TForm2::outerSize() const {
    RECT outer{0, 0, scaled(form::ClientWidth), scaled(form::ClientHeight)};
    AdjustWindowRectExForDpi(&outer, Style, FALSE, 0, dpi_);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// The window's own icons, large and small, drawn for its resolution rather than stretched.
void TForm2::setIcons() {
    const int sizes[2][2] = {{SM_CXSMICON, SM_CYSMICON}, {SM_CXICON, SM_CYICON}};
    for (int big = 0; big < 2; ++big) {
        HICON icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetricsForDpi(sizes[big][0], dpi_),
                                                   GetSystemMetricsForDpi(sizes[big][1], dpi_), 0));
        SendMessageW(window_, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(icon));
        if (HICON old = std::exchange(icons_[std::size_t(big)], icon))
            DestroyIcon(old);
    }
}

// Where the form puts a control, in the window's pixels.
RECT TForm2::boxOf(std::size_t widget) const {
    const form::Widget& w = form::Widgets[widget];
    const POINT at{scaled(at_[widget].x), scaled(at_[widget].y)};
    if (w.kind == form::Kind::Label) {
        // the label sizes itself to its text
        const std::wstring caption = wide(w.caption);
        HDC screen = GetDC(window_);
        HGDIOBJ old = SelectObject(screen, fonts_->of(w.font));
        SIZE extent{};
        GetTextExtentPoint32W(screen, caption.c_str(), int(caption.size()), &extent);
        SelectObject(screen, old);
        ReleaseDC(window_, screen);
        return {at.x, at.y, at.x + extent.cx, at.y + extent.cy};
    }
    return {at.x, at.y, at.x + scaled(w.width), at.y + scaled(w.height)};
}

// Every control's place, size and font at the window's new resolution, moved all at once.
void TForm2::layout() {
    HDWP moves = BeginDeferWindowPos(int(Count));
    for (std::size_t i = 0; i < Count; ++i) {
        const RECT box = boxOf(i);
        SendMessageW(controls_[i], WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_->of(form::Widgets[i].font)), FALSE);
        if (moves)
            moves = DeferWindowPos(moves, controls_[i], nullptr, box.left, box.top,
                                   box.right - box.left, box.bottom - box.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!moves || !EndDeferWindowPos(moves))
        moveEach();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Every control where it belongs, one by one: where Windows had no room to move them all at
// once, a batch it gave up lost every move before the one that failed.
void TForm2::moveEach() {
    ::trace("window: controls moved one by one");
    for (std::size_t i = 0; i < Count; ++i) {
        const RECT box = boxOf(i);
        UINT how = SWP_NOZORDER | SWP_NOACTIVATE;
        if (const int piece = form::Widgets[i].piece; piece >= 0)
            how |= wanted_[std::size_t(piece)] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        SetWindowPos(controls_[i], nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, how);
    }
}

void TForm2::place(PieceId piece, int left, int top, bool visible) {
    if (!IsWindow(window_))
        return;
    const std::size_t i = form::PieceWidgets[std::size_t(piece)];
    HWND c = controls_[i];
    at_[i] = {left, top};
    wanted_[std::size_t(piece)] = visible;
    UINT how = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
    if (showing(c) != visible) {
        // an eaten dot that had the keyboard hands it on, as Tab would
        if (!visible && GetFocus() == c)
            SetFocus(nextInTabOrder(c, true));
        how |= visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    }
    // the pieces of one change move all at once
    if (!moving_ && !movesLost_)
        moving_ = BeginDeferWindowPos(PieceCount);
    if (moving_)
        moving_ = DeferWindowPos(moving_, c, nullptr, scaled(left), scaled(top), 0, 0, how);
    movesLost_ = !moving_;
}

void TForm2::placed() {
    const bool moved = moving_ && EndDeferWindowPos(std::exchange(moving_, nullptr));
    if (!moved && std::exchange(movesLost_, false))
        moveEach();
}

void TForm2::caption(const std::string& utf8) {
    if (!IsWindow(window_))
        return;
    SetWindowTextW(zrout, widen(utf8).c_str());
    InvalidateRect(zrout, nullptr, FALSE);
}

// Read from the control itself, in its parent's pixels brought back to the rules' 96 DPI.
Window::Shown TForm2::shown(PieceId piece) const {
    const std::size_t i = form::PieceWidgets[std::size_t(piece)];
    RECT box{};
    if (!GetWindowRect(controls_[i], &box))
        return {at_[i].x, at_[i].y, wanted_[std::size_t(piece)]};
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&box), 1);
    return {MulDiv(box.left, 96, int(dpi_)), MulDiv(box.top, 96, int(dpi_)), showing(controls_[i])};
}

std::string TForm2::shownCaption() const {
    wchar_t text[16] = L"";
    GetWindowTextW(zrout, text, int(std::size(text)));
    char utf8[64] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// Timer n of the form is window timer n + 1. Windows has timers for every program, but not
// without end: a timer it refuses ends the game with a word of why, rather than leaving a
// chaser that never moves.
void TForm2::runTimer(int timer, bool running) {
    if (!running) {
        KillTimer(window_, UINT_PTR(timer + 1));
        return;
    }
    if (SetTimer(window_, UINT_PTR(timer + 1), UINT(form::Timers[std::size_t(timer)].interval),
                 nullptr))
        return;
    wchar_t why[96];
    wsprintfW(why, L"Windows gave the game no timer (error %lu): it cannot go on.", GetLastError());
    ::trace("window: no timer for %s", std::string(form::Timers[std::size_t(timer)].name).c_str());
    MessageBoxW(window_, why, programName().c_str(), MB_OK | MB_ICONERROR);
    failed_ = true;
    DestroyWindow(window_);
}

bool TForm2::takeInput(MSG& message) {
    return !IsIconic(window_) && (moveFocus(message) || IsDialogMessageW(window_, &message));
}

bool TForm2::moveFocus(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    bool forward = true;
    switch (message.wParam) {
    case VK_TAB:
        forward = !(GetKeyState(VK_SHIFT) & 0x8000);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        break;
    case VK_LEFT:
    case VK_UP:
        forward = false;
        break;
    default:
        return false;
    }
    SetFocus(nextInTabOrder(GetFocus(), forward));
    return true;
}

// The next control after from in the form's tab order that is shown and enabled, from itself
// if it is none of the form's.
HWND TForm2::nextInTabOrder(HWND from, bool forward) const {
    std::array<HWND, Count> order{};
    std::size_t stops = 0;
    for (std::size_t i = 0; i < Count; ++i)
        if (form::Widgets[i].takesFocus())
            order[stops++] = controls_[i];
    const auto at = std::find(order.begin(), order.begin() + long(stops), from);
    std::size_t i = at == order.begin() + long(stops) ? (forward ? stops - 1 : 0)
                                                      : std::size_t(at - order.begin());
    for (std::size_t step = 0; step < stops; ++step) {
        i = (i + (forward ? 1 : stops - 1)) % stops;
        if (order[i] != from && showing(order[i]) && IsWindowEnabled(order[i]))
            return order[i];
    }
    return from;
}

LRESULT CALLBACK TForm2::windowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm2*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (auto* form = reinterpret_cast<TForm2*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return form->handle(message, w, l);
    return DefWindowProcW(window, message, w, l);
}

LRESULT TForm2::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_COMMAND: {
        // (from a click, a key, a screen reader or another program: play holds them all back
        // while a box is open)
        const int widget = LOWORD(w) - FirstId;
        if (HIWORD(w) == BN_CLICKED && widget >= 0 && widget < int(Count))
            play_.handle(form::Widgets[std::size_t(widget)].click);
        return 0;
    }
    case WM_TIMER:
        if (w >= 1 && w <= form::Timers.size())
            play_.handle(form::Timers[w - 1].tick);
        return 0;
    case DM_GETDEFID: {
        // Enter clicks the focused push button; the dialog manager asks which that is.
        HWND focus = GetFocus();
        const LONG_PTR style = IsChild(window_, focus) ? GetWindowLongPtrW(focus, GWL_STYLE) : 0;
        const LONG_PTR type = style & BS_TYPEMASK;
        if (focus && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW))
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        const std::size_t widget = std::min(std::size_t(item.CtlID - FirstId), Count - 1);
        drawPiece(item, colourOf(form::Widgets[widget].font.colour));
        return TRUE;
    }
    case WM_THEMECHANGED:
        // (visual styles or high contrast on or off: the pieces are drawn anew)
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_SYSCOLORCHANGE: {
        // the desktop's colour, and the controls' own, follow the system's
        HBRUSH old = std::exchange(background_, CreateSolidBrush(formColour()));
        SetClassLongPtrW(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(background_));
        DeleteObject(old);
        for (HWND c : controls_)
            SendMessageW(c, WM_SYSCOLORCHANGE, 0, 0);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(background_);
    }
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); IsChild(window_, focus))
                lastFocus_ = focus;
            // (and which window of the game's takes the keyboard, where one does)
            if (::tracing()) {
                wchar_t title[64] = L"";
                char utf8[256] = "";
                GetWindowTextW(reinterpret_cast<HWND>(l), title, 64);
                WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
                ::trace("window: inactive%s%s", *utf8 ? ", to " : "", utf8);
            }
            return 0;
        }
        ::trace("window: active%s", HIWORD(w) ? ", minimised" : "");
        [[fallthrough]];
    case WM_SETFOCUS:
        // the keyboard goes back to the control that had it (at start, Button1); not while the
        // window is minimised, as DefWindowProc does, where a letter would move the player
        // unseen: it goes back when the window is restored
        if (!IsIconic(window_))
            SetFocus(showing(lastFocus_) ? lastFocus_ : Button1);
        return 0;
    case WM_SIZE:
        // minimised while it had the keyboard (with nothing else to activate), the window keeps
        // no control with it either
        if (w == SIZE_MINIMIZED) {
            if (HWND focus = GetFocus(); IsChild(window_, focus)) {
                lastFocus_ = focus;
                SetFocus(nullptr);
            }
        } else if (GetActiveWindow() == window_ && !IsChild(window_, GetFocus())) {
            SetFocus(showing(lastFocus_) ? lastFocus_ : Button1);
        }
        return 0;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(w);
        // (the old fonts go once no control uses them)
        const std::unique_ptr<Fonts> old = std::exchange(fonts_, std::make_unique<Fonts>(dpi_));
        const RECT& r = *reinterpret_cast<const RECT*>(l);
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout();
        setIcons();
        return 0;
    }
    case WM_CLOSE:
        ::trace("window: Form2 asked to close");
        break;
    case WM_DESTROY:
        play_.handle(Event::Close);
        PostQuitMessage(failed_ ? 1 : 0);
        return 0;
    }
    return DefWindowProcW(window_, message, w, l);
}

// The program sets no title of its own: the box carries the program's name.
void TForm2::message(const std::string& text) {
    if (dialogs_)
        dialogs_->ShowMessage(text);
    else if (!told(window_, programName(), widen(text)))
        ::trace("window: Windows showed no message (error %lu)", GetLastError());
    play_.answer(ModalResult::Yes);
}

void TForm2::ask(const std::string& text) {
    if (dialogs_)
        return play_.answer(dialogs_->MessageDlg(text));
    const bool czech = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH;
    const std::wstring title = wide(czech ? form::QuestionCaptionCzech : form::QuestionCaption);
    play_.answer(askedYes(window_, title, widen(text)) ? ModalResult::Yes : ModalResult::No);
}
