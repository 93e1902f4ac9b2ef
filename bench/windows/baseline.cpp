// A bare Win32 window with the game's controls and timers and none of its rules, to hold the
// game against: the same window class, icon and size, the label, four push buttons with their
// letters, three piece buttons and six radio buttons, the same fonts, three timers and the
// dialog manager in the message loop.
//   baseline            the timers tick and do nothing
//   baseline --moving   the game's picture: the mouth turns on its timer, the "x" buttons
//                       wander as far on each tick as a chaser steps, a, d, w and s move "<"
//   baseline --question opens the standard question at once and keeps it open, its mouth
//                       turning meanwhile
// With --moving, q opens the standard question, as the game's capture does.
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

HWND form, player, chasers[2];
HBRUSH background;
bool moving = false;
bool asking = false; // the chasers stand still under a question, as the game's do
int mouth = 0;

void step(HWND piece, int dx, int dy) {
    RECT r;
    GetWindowRect(piece, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(piece, nullptr, r.left + dx, r.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_TIMER:
        if (wp == 1 && moving) {
            SetWindowTextW(player, mouth++ % 2 ? L"-" : L">");
        } else if (moving && !asking) {
            HWND c = chasers[wp - 2];
            step(c, std::rand() % 10 - 5, std::rand() % 10 - 5);
        }
        return 0;
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED && moving) {
            const int id = LOWORD(wp);
            step(player, id == 101 ? -5 : id == 102 ? 5 : 0, id == 103 ? -5 : id == 104 ? 5 : 0);
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        return reinterpret_cast<LRESULT>(background);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

HFONT font(const wchar_t* face, int pixels, bool bold) {
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                       0, 0, face);
}

HWND make(const wchar_t* kind, const wchar_t* text, DWORD style, int id, int x, int y, int size,
          HFONT f) {
    HWND c =
        CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, size,
                        size, form, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
    return c;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command, int show) {
    moving = std::wcsstr(command, L"--moving") != nullptr;
    const bool question = std::wcsstr(command, L"--question") != nullptr;
    moving = moving || question;
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = proc;
    c.hInstance = instance;
    c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    c.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = background = CreateSolidBrush(RGB(58, 110, 165));
    c.lpszClassName = L"TForm2";
    RegisterClassExW(&c);
    form = CreateWindowExW(0, L"TForm2", L"Form2", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 474,
                           339, nullptr, nullptr, instance, nullptr);
    HFONT window = font(L"Tahoma", 11, false), label = font(L"Tahoma", 12, true);
    HWND text = CreateWindowExW(
        0, L"STATIC", L"Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)",
        WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 8, 8, 438, 14, form, nullptr, nullptr, nullptr);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(label), FALSE);
    make(L"BUTTON", L"&a", WS_TABSTOP, 101, 392, 256, 25, window);
    make(L"BUTTON", L"&d", WS_TABSTOP, 102, 440, 256, 25, window);
    make(L"BUTTON", L"&w", WS_TABSTOP, 103, 416, 232, 25, window);
    make(L"BUTTON", L"&s", WS_TABSTOP, 104, 416, 280, 25, window);
    player = make(L"BUTTON", L"<", WS_TABSTOP, 105, 200, 150, 25, font(L"Arial", 13, false));
    chasers[0] = make(L"BUTTON", L"x", WS_TABSTOP, 106, 70, 50, 25, font(L"Tahoma", 13, true));
    const int dots[][3] = {{56, 128, 25}, {240, 48, 25}, {144, 80, 25},
                           {80, 200, 17}, {368, 96, 17}, {240, 232, 17}};
    for (int i = 0; i < 6; ++i)
        make(L"BUTTON", L"", BS_AUTORADIOBUTTON | WS_TABSTOP, 107 + i, dots[i][0], dots[i][1],
             dots[i][2], window);
    chasers[1] = make(L"BUTTON", L"x", WS_TABSTOP, 113, 330, 250, 25, font(L"Tahoma", 13, true));
    SetTimer(form, 1, 200, nullptr);
    SetTimer(form, 2, 150, nullptr);
    SetTimer(form, 3, 150, nullptr);
    ShowWindow(form, show);
    UpdateWindow(form);
    auto ask = [] {
        asking = true;
        MessageBoxW(form, L"Dostali tě, ještě jednou?", L"Confirm", MB_YESNO | MB_ICONQUESTION);
        asking = false;
    };
    if (question)
        ask();
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (moving && m.message == WM_KEYDOWN && m.wParam == 'Q') {
            ask();
            continue;
        }
        if (IsDialogMessageW(form, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
