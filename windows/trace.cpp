#include "trace.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool tracing() {
    static const bool on = [] {
        const char* rules = std::getenv("QT_LOGGING_RULES");
        // Wine hands no QT_ variable on to a Windows program: there ZROUT_TRACE=1 says it
        const char* asked = std::getenv("ZROUT_TRACE");
        const bool asking = (rules && std::strstr(rules, "zrout.play.debug=true")) ||
                            (asked && std::strcmp(asked, "1") == 0);
        // lines end as the Linux build's do, so that one reader serves both
        if (asking)
            _setmode(_fileno(stderr), _O_BINARY);
        return asking;
    }();
    return on;
}

void trace(const char* format, ...) {
    if (!tracing())
        return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "zrout.play: %s\n", line);
    std::fflush(stderr);
}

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
    // (in UTF-8, as every line of the trace: the question's title is Czech)
    wchar_t title[64] = L"";
    GetWindowTextW(GetAncestor(message.hwnd, GA_ROOT), title, 64);
    char pressed[96] = "", to[256] = "";
    WideCharToMultiByte(CP_UTF8, 0, name, -1, pressed, sizeof pressed, nullptr, nullptr);
    WideCharToMultiByte(CP_UTF8, 0, title, -1, to, sizeof to, nullptr, nullptr);
    trace("key: %s%s%s%s to %s", (message.lParam & (1 << 29)) ? "Alt+" : "",
          (GetKeyState(VK_SHIFT) & 0x8000) ? "Shift+" : "", pressed,
          (message.lParam & (1 << 30)) ? " (repeated)" : "", to);
}
