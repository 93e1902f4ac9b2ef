#include "Unit2.h"
#include "text.h"
#include "trace.h"

#include <oleacc.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

namespace {

// The controls' ids, in the order the form creates them; none is IDOK or IDCANCEL, which the
// dialog manager sends for Enter and Escape where no button answers them.
enum : int {
    IdLabel1 = 100,
    IdButton1,
    IdButton2,
    IdButton3,
    IdButton4,
    IdZrout,
    IdStihac,
    IdRadioButton1,
    IdStihac1 = IdRadioButton1 + DotCount,
};

// A piece can wander any distance off the window; its control stops at this distance, where
// it is as invisible as further out and stays inside the coordinates that windows can have.
constexpr int FarAway = 1 << 12;

constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

constexpr const wchar_t* Instruction =
    L"Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)";

// Shown itself, whether or not the window is yet.
bool shown(HWND control) {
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

} // namespace

TForm2::TForm2(RandomSource& random, HINSTANCE instance, Dialogs* dialogs)
    : instance_(instance), dialogs_(dialogs), background_(CreateSolidBrush(formColour())),
      game_(random, timer2_, timer3_, *this) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = windowProc;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = background_;
    form.lpszClassName = L"TForm2";
    RegisterClassExW(&form);

    // placed where it was designed, not where Windows would cascade it
    dpi_ = GetDpiForSystem();
    CreateWindowExW(0, L"TForm2", L"Form2", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                    scaled(474), scaled(339), nullptr, nullptr, instance, this);
    dpi_ = GetDpiForWindow(window_);
    fonts_ = std::make_unique<Fonts>(dpi_);

    // Screen readers learn from the descriptions what each piece is; the dots, with no
    // caption, get a name as well. An empty name is the control's caption, read when asked.
    const wchar_t* const descriptions[] = {L"doleva", L"doprava", L"nahoru",
                                           L"dolů",   L"hráč",    L"pronásledovatel 1"};
    readings_[0] = {L"", L"", ROLE_SYSTEM_STATICTEXT};
    for (std::size_t i = 0; i < 6; ++i)
        readings_[1 + i] = {L"", descriptions[i], ROLE_SYSTEM_PUSHBUTTON};
    readings_[13] = {L"", L"pronásledovatel 2", ROLE_SYSTEM_PUSHBUTTON};
    Label1 = control(L"STATIC", Instruction, SS_LEFT | SS_NOPREFIX, IdLabel1, &readings_[0]);
    Button1 = control(L"BUTTON", L"&a", BS_PUSHBUTTON | WS_TABSTOP, IdButton1, &readings_[1]);
    Button2 = control(L"BUTTON", L"&d", BS_PUSHBUTTON | WS_TABSTOP, IdButton2, &readings_[2]);
    Button3 = control(L"BUTTON", L"&w", BS_PUSHBUTTON | WS_TABSTOP, IdButton3, &readings_[3]);
    Button4 = control(L"BUTTON", L"&s", BS_PUSHBUTTON | WS_TABSTOP, IdButton4, &readings_[4]);
    zrout = control(L"BUTTON", widen(game_.piece(PieceId::Zrout).Caption).c_str(),
                    BS_OWNERDRAW | WS_TABSTOP, IdZrout, &readings_[5]);
    stihac = control(L"BUTTON", L"x", BS_OWNERDRAW | WS_TABSTOP, IdStihac, &readings_[6]);
    for (int i = 0; i < DotCount; ++i) {
        Accessibility& dot = readings_[std::size_t(7 + i)];
        const std::wstring name = L"kolečko " + std::wstring(1, wchar_t(L'1' + i));
        dot = {name, name, ROLE_SYSTEM_RADIOBUTTON};
        RadioButton[std::size_t(i)] =
            control(L"BUTTON", L"", BS_AUTORADIOBUTTON | WS_TABSTOP, IdRadioButton1 + i, &dot);
    }
    stihac1 = control(L"BUTTON", L"x", BS_OWNERDRAW | WS_TABSTOP, IdStihac1, &readings_[13]);

    // Stacking, unlike the tab order, is ours to choose: the pieces move over the dots, and a
    // chaser that catches the player is seen on top of him.
    for (HWND piece : {zrout, stihac, stihac1})
        SetWindowPos(piece, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    for (WindowTimer* timer : {&timer1_, &timer2_, &timer3_}) {
        timer->attach(window_);
        timer->SetEnabled(true);
    }
    lastFocus_ = Button1;
    FormCreate();
}

TForm2::~TForm2() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    // (the class paints with the brush)
    UnregisterClassW(L"TForm2", instance_);
    DeleteObject(background_);
}

// Each control is made where the form puts it, with its font: placing fourteen controls again
// once they are made cost a fifth of the start under Wine.
HWND TForm2::control(const wchar_t* kind, const wchar_t* caption, DWORD style, int id,
                     const Accessibility* reading) {
    const Place at = placeOf(id);
    HWND made = CreateWindowExW(0, kind, caption, Child | style, at.box.left, at.box.top,
                                at.box.right - at.box.left, at.box.bottom - at.box.top, window_,
                                reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(at.font), FALSE);
    makeAccessible(made, reading);
    return made;
}

// Where the form puts a control, in the window's pixels, and its font.
TForm2::Place TForm2::placeOf(int id) const {
    auto box = [this](int left, int top, int width, int height) {
        return RECT{scaled(left), scaled(top), scaled(left) + scaled(width),
                    scaled(top) + scaled(height)};
    };
    switch (id) {
    case IdLabel1: {
        // the label sizes itself to its text
        HDC screen = GetDC(window_);
        HGDIOBJ old = SelectObject(screen, fonts_->label);
        SIZE extent{};
        GetTextExtentPoint32W(screen, Instruction, int(std::wcslen(Instruction)), &extent);
        SelectObject(screen, old);
        ReleaseDC(window_, screen);
        return {{scaled(8), scaled(8), scaled(8) + extent.cx, scaled(8) + extent.cy},
                fonts_->label};
    }
    case IdButton1:
        return {box(392, 256, 25, 25), fonts_->window};
    case IdButton2:
        return {box(440, 256, 25, 25), fonts_->window};
    case IdButton3:
        return {box(416, 232, 25, 25), fonts_->window};
    case IdButton4:
        return {box(416, 280, 25, 25), fonts_->window};
    default: {
        const PieceId piece = id == IdZrout     ? PieceId::Zrout
                              : id == IdStihac  ? PieceId::Stihac
                              : id == IdStihac1 ? PieceId::Stihac1
                                                : dotId(id - IdRadioButton1);
        const Piece& p = game_.piece(piece);
        const HFONT font = piece == PieceId::Zrout           ? fonts_->player
                           : int(piece) < int(PieceId::Dot1) ? fonts_->chaser
                                                             : fonts_->window;
        return {box(std::clamp(p.Left, -FarAway, FarAway), std::clamp(p.Top, -FarAway, FarAway),
                    p.Width, p.Height),
                font};
    }
    }
}

HWND& TForm2::pieceControl(PieceId id) {
    switch (id) {
    case PieceId::Zrout:
        return zrout;
    case PieceId::Stihac:
        return stihac;
    case PieceId::Stihac1:
        return stihac1;
    default:
        return RadioButton[std::size_t(int(id) - int(PieceId::Dot1))];
    }
}

// Every control's place, size and font at the window's new resolution, moved all at once.
void TForm2::layout() {
    HDWP moves = BeginDeferWindowPos(IdStihac1 - IdLabel1 + 1);
    for (int id = IdLabel1; id <= IdStihac1; ++id) {
        HWND c = GetDlgItem(window_, id);
        const Place at = placeOf(id);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(at.font), FALSE);
        moves =
            DeferWindowPos(moves, c, nullptr, at.box.left, at.box.top, at.box.right - at.box.left,
                           at.box.bottom - at.box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(moves);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm2::apply(Changes changes) {
    if (changes.empty() || !IsWindow(window_))
        return;
    HDWP moves = BeginDeferWindowPos(PieceCount);
    for (int i = 0; i < PieceCount; ++i) {
        if (!changes.has(PieceId(i)))
            continue;
        const Piece& piece = game_.piece(PieceId(i));
        HWND c = pieceControl(PieceId(i));
        UINT how = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
        if (shown(c) != piece.Visible) {
            // an eaten dot that had the keyboard hands it on, as Tab would
            if (!piece.Visible && GetFocus() == c)
                SetFocus(nextInTabOrder(c, true));
            how |= piece.Visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        }
        moves = DeferWindowPos(moves, c, nullptr, scaled(std::clamp(piece.Left, -FarAway, FarAway)),
                               scaled(std::clamp(piece.Top, -FarAway, FarAway)), 0, 0, how);
    }
    EndDeferWindowPos(moves);
    if (changes.caption()) {
        SetWindowTextW(zrout, widen(game_.piece(PieceId::Zrout).Caption).c_str());
        InvalidateRect(zrout, nullptr, FALSE);
    }
    // Where a new game put the player: a tool that drives the game from outside waits to see
    // him there.
    if (changes.started()) {
        const Piece& player = game_.piece(PieceId::Zrout);
        trace("game: new, player at %d,%d", player.Left, player.Top);
    }
}

void TForm2::played(const char* handler, Changes changes) {
    apply(changes);
    const Piece& player = game_.piece(PieceId::Zrout);
    trace("%s: player at %d,%d", handler, player.Left, player.Top);
}

void TForm2::clicked(int id) {
    switch (id) {
    case IdButton1:
        return played("Button1Click", game_.Button1Click());
    case IdButton2:
        return played("Button2Click", game_.Button2Click());
    case IdButton3:
        return played("Button3Click", game_.Button3Click());
    case IdButton4:
        return played("Button4Click", game_.Button4Click());
    default:
        return; // the pieces and the dots have no handler
    }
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
    const std::array<HWND, 13> order{Button1,        Button2,        Button3,        Button4,
                                     zrout,          stihac,         RadioButton[0], RadioButton[1],
                                     RadioButton[2], RadioButton[3], RadioButton[4], RadioButton[5],
                                     stihac1};
    const auto at = std::find(order.begin(), order.end(), from);
    std::size_t i =
        at == order.end() ? (forward ? order.size() - 1 : 0) : std::size_t(at - order.begin());
    for (std::size_t step = 0; step < order.size(); ++step) {
        i = (i + (forward ? 1 : order.size() - 1)) % order.size();
        if (order[i] != from && shown(order[i]) && IsWindowEnabled(order[i]))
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
    case WM_COMMAND:
        if (HIWORD(w) == BN_CLICKED)
            clicked(LOWORD(w));
        return 0;
    case WM_TIMER:
        // (a tick already on its way when the timer stopped is not one)
        if (w == timer1_.id() && timer1_.Enabled())
            apply(game_.Timer1Timer());
        else if (w == timer2_.id() && timer2_.Enabled())
            apply(game_.Timer2Timer());
        else if (w == timer3_.id() && timer3_.Enabled())
            apply(game_.Timer3Timer());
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
        drawPiece(item, item.CtlID == IdZrout ? PlayerColour : ChaserColour);
        return TRUE;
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
            if (tracing()) {
                wchar_t title[64] = L"";
                char utf8[256] = "";
                GetWindowTextW(reinterpret_cast<HWND>(l), title, 64);
                WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
                trace("window: inactive%s%s", *utf8 ? ", to " : "", utf8);
            }
            return 0;
        }
        trace("window: active");
        [[fallthrough]];
    case WM_SETFOCUS:
        // the keyboard goes back to the control that had it (at start, Button1)
        SetFocus(shown(lastFocus_) ? lastFocus_ : Button1);
        return 0;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(w);
        // (the old fonts go once no control uses them)
        const std::unique_ptr<Fonts> old = std::exchange(fonts_, std::make_unique<Fonts>(dpi_));
        const RECT& r = *reinterpret_cast<const RECT*>(l);
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout();
        return 0;
    }
    case WM_CLOSE:
        trace("window: Form2 asked to close");
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, w, l);
}

// The boxes are modal: the window shows the game as it stands before one opens, and takes no
// input until it is answered. The program sets no title of its own: the box carries the
// program's name.
void TForm2::ShowMessage(const std::string& text) {
    apply(game_.takeChanges());
    if (dialogs_)
        return dialogs_->ShowMessage(text);
    MessageBoxW(window_, widen(text).c_str(), programName().c_str(), MB_OK);
}

ModalResult TForm2::MessageDlg(const std::string& text) {
    apply(game_.takeChanges());
    if (dialogs_)
        return dialogs_->MessageDlg(text);
    const bool czech = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH;
    const int answer = MessageBoxW(window_, widen(text).c_str(), czech ? L"Potvrzení" : L"Confirm",
                                   MB_YESNO | MB_ICONQUESTION);
    trace("MessageDlg: %s", answer == IDYES ? "Yes" : "No");
    return answer == IDYES ? ModalResult::Yes : ModalResult::No;
}

// The game goes on to the end of the handler that asked, on a window that is gone.
void TForm2::Close() {
    DestroyWindow(window_);
}
