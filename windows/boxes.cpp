#include "boxes.h"
#include "trace.h"

#include <commctrl.h>

#include <array>
#include <utility>

namespace {

// comctl32 is the manifest's version 6, loaded at the first box rather than imported: the start
// stays a bare window's.
FARPROC commonControl(const char* name) {
    static HMODULE const comctl = LoadLibraryW(L"comctl32.dll");
    return comctl ? GetProcAddress(comctl, name) : nullptr;
}

template <typename F> F commonControl(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(commonControl(name)));
}

constexpr wchar_t OwnProcedure[] = L"zrout.box";
constexpr wchar_t EscapeButton[] = L"zrout.escape";

// Escape, which the dialog manager sends as IDCANCEL from no button, as the box's last button
// (No, or OK). Windows' task dialog ends itself on it when cancelling is allowed; Wine's (8 and
// 10) lets it fall, as it finds no Cancel button. Its close box both end as they should.
LRESULT CALLBACK escaped(HWND box, UINT message, WPARAM w, LPARAM l) {
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(box, OwnProcedure));
    if (message == WM_COMMAND && LOWORD(w) == IDCANCEL && l == 0) {
        PostMessageW(box, TDM_CLICK_BUTTON, WPARAM(GetPropW(box, EscapeButton)), 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(box, OwnProcedure);
        RemovePropW(box, EscapeButton);
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    }
    return CallWindowProcW(own, box, message, w, l);
}

// The box that is open, and the keys (by scan code) that went down while it was.
HWND openBox = nullptr;
std::array<bool, 256> pressedHere{};

// A key that went down before the box appeared, held and repeating now, answers nothing, nor
// does its letting go: the player was moving, and "Ano" shares its letter with the left move. A
// key pressed while the box is open does answer, held or not. Seen as the box's own loop takes
// each message from the queue; a message dropped becomes one that does nothing.
LRESULT CALLBACK heldFromBefore(int code, WPARAM removed, LPARAM l) {
    auto& m = *reinterpret_cast<MSG*>(l);
    if (code == HC_ACTION && removed == PM_REMOVE && openBox &&
        (m.hwnd == openBox || IsChild(openBox, m.hwnd))) {
        traceKey(m); // (the box's own loop takes them: the program's sees none meanwhile)
        const auto scan = std::size_t(m.lParam >> 16 & 0xff);
        const bool repeated = m.lParam & (1 << 30);
        switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (!repeated)
                pressedHere[scan] = true;
            [[fallthrough]];
        case WM_CHAR:
        case WM_SYSCHAR:
            if (repeated && !pressedHere[scan])
                m.message = WM_NULL;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (!std::exchange(pressedHere[scan], false))
                m.message = WM_NULL;
            break;
        default:
            break;
        }
    }
    return CallNextHookEx(nullptr, code, removed, l);
}

HRESULT CALLBACK created(HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR escape) {
    if (notification == TDN_CREATED) {
        openBox = box;
        pressedHere = {};
        SetPropW(box, EscapeButton, reinterpret_cast<HANDLE>(escape));
        SetPropW(box, OwnProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(box, GWLP_WNDPROC)));
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&escaped));
    }
    return S_OK;
}

// A task dialog centred on the game, which Escape and the close box end as its last button:
// the button that ended it, or 0 where Windows could not show it.
int shown(HWND owner, const std::wstring& title, const std::wstring& text,
          TASKDIALOG_COMMON_BUTTON_FLAGS buttons, int last, HICON icon) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW |
                     (icon ? TDF_USE_HICON_MAIN : 0);
    config.dwCommonButtons = buttons;
    config.pszWindowTitle = title.c_str();
    config.hMainIcon = icon;
    config.pszContent = text.c_str();
    config.pfCallback = &created;
    config.lpCallbackData = last;
    int answer = 0;
    const auto show = commonControl<decltype(&TaskDialogIndirect)>("TaskDialogIndirect");
    HHOOK held = SetWindowsHookExW(WH_GETMESSAGE, &heldFromBefore, nullptr, GetCurrentThreadId());
    const HRESULT result = show ? show(&config, &answer, nullptr, nullptr) : E_NOTIMPL;
    if (held)
        UnhookWindowsHookEx(held);
    openBox = nullptr;
    if (FAILED(result))
        trace("window: Windows showed no box (0x%08lx)", static_cast<unsigned long>(result));
    return SUCCEEDED(result) ? answer : 0;
}

} // namespace

bool askedYes(HWND owner, const std::wstring& title, const std::wstring& text) {
    // the question's icon at the game window's resolution, not the system's
    const UINT dpi = GetDpiForWindow(owner);
    HICON icon = nullptr;
    if (const auto load = commonControl<decltype(&LoadIconWithScaleDown)>("LoadIconWithScaleDown"))
        load(nullptr, IDI_QUESTION, GetSystemMetricsForDpi(SM_CXICON, dpi),
             GetSystemMetricsForDpi(SM_CYICON, dpi), &icon);
    const int answer = shown(owner, title, text, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDNO,
                             icon ? icon : LoadIconW(nullptr, IDI_QUESTION));
    if (icon)
        DestroyIcon(icon);
    return answer == IDYES;
}

bool told(HWND owner, const std::wstring& title, const std::wstring& text) {
    return shown(owner, title, text, TDCBF_OK_BUTTON, IDOK, nullptr) != 0;
}
