// Reads the game window from outside, as another program on the same desktop would:
//   winprobe window     the game window: class, caption, outer rectangle, client size, DPI
//   winprobe controls   each control, by id: class, caption, place in the client area, shown
//   winprobe box        the message box the game has open: title, then each control's class
//                       and caption (nothing when none is open)
//   winprobe idle       waits (5 s at most) until the game waits for input with none pending: a
//                       box that has just opened is then ready to take an answer
//   winprobe yes        clicks Yes on the question the game has open, once the game is idle
//                       (status 1 when no question is open)
//   winprobe windows    every top-level window: class, title, shown or hidden, and whether the
//                       game owns it
//   winprobe names      what a screen reader learns of each control: name, role, description
//   winprobe captions ID N   the caption of the control ID, read N times 50 ms apart
//   winprobe pixel X Y  the colour on the screen at (X, Y) of the game's client area, and the
//                       desktop's colour: "r,g,b|r,g,b"
//   winprobe shot FILE  a picture of the whole screen, as a BMP file
//   winprobe texts TITLE   any program's shown window whose title begins so: its title, then
//                       each shown control's class and caption (the game need not run)
//   winprobe load PATH  loads a library by its path (the game need not run)
// Texts are printed in UTF-8, one item a line, fields separated by '|'. Exit status 1 when
// there is no game window.
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, int length = -1) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back(); // the terminating NUL
    return out;
}

std::string textOf(HWND window) {
    wchar_t text[512];
    return utf8(text, GetWindowTextW(window, text, 512));
}

std::string classOf(HWND window) {
    wchar_t name[128];
    return utf8(name, GetClassNameW(window, name, 128));
}

// (EnumChildWindows takes the list at once. A walk along GW_HWNDNEXT asks Wine's server afresh
// at each step, and a list that changes meanwhile can lead it round in a circle: a probe in CI
// once ran out of memory, std::bad_alloc, in the walk's only growing vector)
std::vector<HWND> children(HWND parent) {
    struct Search {
        HWND parent;
        std::vector<HWND> found;
    } search{parent, {}};
    EnumChildWindows(
        parent,
        [](HWND c, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(l);
            if (GetAncestor(c, GA_PARENT) == s.parent)
                s.found.push_back(c);
            return TRUE;
        },
        LPARAM(&search));
    std::vector<HWND> found = std::move(search.found);
    std::sort(found.begin(), found.end(),
              [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    return found;
}

std::string roleName(LONG role) {
    wchar_t name[128];
    const UINT length = GetRoleTextW(DWORD(role), name, 128);
    return length ? utf8(name, int(length)) : std::to_string(role);
}

int window(HWND game) {
    RECT outer, client;
    GetWindowRect(game, &outer);
    GetClientRect(game, &client);
    std::printf("%s|%s|%ld,%ld,%ld,%ld|%ld,%ld|%u\n", classOf(game).c_str(), textOf(game).c_str(),
                outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                client.right, client.bottom, GetDpiForWindow(game));
    return 0;
}

int controls(HWND game) {
    const HWND focus = [] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(0, &info);
        return info.hwndFocus;
    }();
    for (HWND c : children(game)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, game, reinterpret_cast<POINT*>(&r), 2);
        std::printf("%d|%s|%s|%ld,%ld,%ld,%ld|%s%s\n", GetDlgCtrlID(c), classOf(c).c_str(),
                    textOf(c).c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                    IsWindowVisible(c) ? "shown" : "hidden", c == focus ? "|focused" : "");
    }
    return 0;
}

HWND openBox(HWND game) {
    struct Search {
        HWND game, box;
    } search{game, nullptr};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(l);
            if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == s.game && classOf(w) == "#32770") {
                s.box = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

int box(HWND game) {
    HWND open = openBox(game);
    if (!open)
        return 0;
    std::printf("title|%s\n", textOf(open).c_str());
    for (HWND c : children(open)) {
        if (!IsWindowVisible(c))
            continue;
        const bool icon = classOf(c) == "Static" && (GetWindowLongW(c, GWL_STYLE) & SS_ICON);
        std::printf("%s|%s\n", icon ? "icon" : classOf(c).c_str(), textOf(c).c_str());
    }
    return 0;
}

int idle(HWND game) {
    DWORD id = 0;
    GetWindowThreadProcessId(game, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, id);
    if (!process)
        return 1;
    const DWORD waited = WaitForInputIdle(process, 5000);
    CloseHandle(process);
    return waited == 0 ? 0 : 1;
}

int yes(HWND game) {
    idle(game);
    HWND yesButton = GetDlgItem(openBox(game), IDYES);
    if (!yesButton)
        return 1;
    SendMessageW(yesButton, BM_CLICK, 0, 0);
    return 0;
}

// Clicks one of the game's controls as another program or a screen reader's default action
// does: BM_CLICK to the control, then the click's own WM_COMMAND to the window.
int click(HWND game, int id) {
    HWND control = GetDlgItem(game, id);
    if (!control)
        return 1;
    SendMessageW(control, BM_CLICK, 0, 0);
    SendMessageW(game, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    return 0;
}

// Any program's shown window whose title begins so: its title, then each shown control's class
// and caption, in their order.
int texts(const wchar_t* title) {
    struct Search {
        std::wstring title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(l);
            wchar_t text[256] = L"";
            GetWindowTextW(w, text, 256);
            if (IsWindowVisible(w) && std::wstring(text).starts_with(s.title)) {
                s.found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fprintf(stderr, "winprobe: no window titled so\n");
        return 1;
    }
    std::printf("title|%s\n", textOf(search.found).c_str());
    EnumChildWindows(
        search.found,
        [](HWND c, LPARAM) -> BOOL {
            if (IsWindowVisible(c))
                std::printf("%s|%s\n", classOf(c).c_str(), textOf(c).c_str());
            return TRUE;
        },
        0);
    return 0;
}

int windows(HWND game) {
    EnumWindows(
        [](HWND w, LPARAM game) -> BOOL {
            std::printf("%s|%s|%s%s\n", classOf(w).c_str(), textOf(w).c_str(),
                        IsWindowVisible(w) ? "shown" : "hidden",
                        GetWindow(w, GW_OWNER) == reinterpret_cast<HWND>(game) ? "|the game's"
                                                                               : "");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(game));
    return 0;
}

int names(HWND game) {
    for (HWND c : children(game)) {
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(c, DWORD(OBJID_CLIENT), IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible)))) {
            std::printf("%d|no accessible object\n", GetDlgCtrlID(c));
            continue;
        }
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr, description = nullptr;
        VARIANT role, state;
        VariantInit(&role);
        VariantInit(&state);
        accessible->get_accName(self, &name);
        accessible->get_accDescription(self, &description);
        accessible->get_accRole(self, &role);
        accessible->get_accState(self, &state);
        std::printf("%d|%s|%s|%s|%lx\n", GetDlgCtrlID(c), name ? utf8(name).c_str() : "",
                    role.vt == VT_I4 ? roleName(role.lVal).c_str() : "?",
                    description ? utf8(description).c_str() : "",
                    state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0ul);
        SysFreeString(name);
        SysFreeString(description);
        accessible->Release();
    }
    return 0;
}

int captions(HWND game, int id, int times) {
    for (int i = 0; i < times; ++i) {
        std::printf("%s\n", textOf(GetDlgItem(game, id)).c_str());
        Sleep(50);
    }
    return 0;
}

int pixel(HWND game, int x, int y) {
    POINT at{x, y};
    ClientToScreen(game, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF seen = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    std::printf("%d,%d,%d|%d,%d,%d\n", GetRValue(seen), GetGValue(seen), GetBValue(seen),
                GetRValue(desktop), GetGValue(desktop), GetBValue(desktop));
    return 0;
}

int shot(const wchar_t* file) {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD row = DWORD((width * 3 + 3) & ~3), size = row * DWORD(height);
    BITMAPFILEHEADER header{0x4d42,
                            DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) + size, 0, 0,
                            DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    info.bmiHeader.biSizeImage = size;
    bool ok = false;
    if (FILE* out = _wfopen(file, L"wb")) {
        ok = std::fwrite(&header, sizeof header, 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
             std::fwrite(bits, size, 1, out) == 1;
        ok = std::fclose(out) == 0 && ok;
    }
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok ? 0 : 1;
}

} // namespace

// A window program, not a console one: started with no console, a console program gets one of
// its own from Wine, whose window may take the keyboard from the game. Its output still reaches
// whoever started it.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const int argc = __argc;
    wchar_t** const argv = __wargv;
    // the screen's own pixels, whatever the DPI
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"texts" && argc == 3)
        return texts(argv[2]);
    if (command == L"shot" && argc == 3)
        return shot(argv[2]);
    if (command == L"load" && argc == 3)
        return LoadLibraryW(argv[2]) ? 0 : 1;
    HWND game = FindWindowW(L"TForm2", nullptr);
    if (!game) {
        std::fprintf(stderr, "winprobe: no game window\n");
        return 1;
    }
    if (command == L"window")
        return window(game);
    if (command == L"controls")
        return controls(game);
    if (command == L"box")
        return box(game);
    if (command == L"idle")
        return idle(game);
    if (command == L"yes")
        return yes(game);
    if (command == L"windows")
        return windows(game);
    if (command == L"click" && argc == 3)
        return click(game, _wtoi(argv[2]));
    if (command == L"captions" && argc == 4)
        return captions(game, _wtoi(argv[2]), _wtoi(argv[3]));
    if (command == L"pixel" && argc == 4)
        return pixel(game, _wtoi(argv[2]), _wtoi(argv[3]));
    if (command == L"names") {
        CoInitialize(nullptr);
        const int status = names(game);
        CoUninitialize();
        return status;
    }
    std::fprintf(stderr, "usage: winprobe window|controls|box|idle|yes|windows|names|click ID|"
                         "captions ID N|pixel X Y|shot FILE|texts TITLE|load PATH\n");
    return 2;
}
