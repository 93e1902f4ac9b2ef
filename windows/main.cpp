#include "Unit2.h"
#include "trace.h"

namespace {

// What the window system hands the game, traced before the game sees it: a test that drives
// the program from outside can then tell a press that never came from one the game mishandled.
void traceKey(const MSG& message) {
    if (!tracing() || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN))
        return;
    const auto key = UINT(message.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return;
    wchar_t name[32] = L"?";
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        name[0] = wchar_t(key), name[1] = 0;
    else
        GetKeyNameTextW(LONG(message.lParam), name, 32);
    char title[64] = "";
    GetWindowTextA(GetAncestor(message.hwnd, GA_ROOT), title, sizeof title);
    trace("key: %s%s%ls%s to %s", (message.lParam & (1 << 29)) ? "Alt+" : "",
          (GetKeyState(VK_SHIFT) & 0x8000) ? "Shift+" : "", name,
          (message.lParam & (1 << 30)) ? " (repeated)" : "", title);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // (ZROUT_SEED=N replays the same games: the trace gives the seed)
    const std::optional<std::uint64_t> seed = seedFromEnvironment();
    ClockRandom random = ClockRandom::forPlay(seed);
    int status = 0;
    {
        TForm2 Form2(random, instance, nullptr, seed);
        ShowWindow(Form2.handle(), show);
        UpdateWindow(Form2.handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            traceKey(message);
            // the dialog manager clicks a button by its letter, with Alt or without
            if (Form2.moveFocus(message) || IsDialogMessageW(Form2.handle(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = int(message.wParam);
    }
    trace("game: over, leaving with status %d", status);
    return status;
}
