#include "boxes.h"

#include <commctrl.h>

namespace {

// A message box with only Yes and No takes no Escape and greys its close box; a task dialog
// that allows cancelling takes both. comctl32 is the manifest's version 6, loaded at the first
// question rather than imported: the start stays a bare window's.
decltype(&TaskDialogIndirect) taskDialog() {
    static const auto entry = [] {
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        return comctl ? reinterpret_cast<decltype(&TaskDialogIndirect)>(
                            reinterpret_cast<void*>(GetProcAddress(comctl, "TaskDialogIndirect")))
                      : nullptr;
    }();
    return entry;
}

constexpr wchar_t OwnProcedure[] = L"zrout.question";

// Escape, which the dialog manager sends as IDCANCEL from no button, as No. Windows' task
// dialog ends itself on it when cancelling is allowed; Wine's (8 and 10) lets it fall, as it
// finds no Cancel button. Its close box both end as they should.
LRESULT CALLBACK escaped(HWND box, UINT message, WPARAM w, LPARAM l) {
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(box, OwnProcedure));
    if (message == WM_COMMAND && LOWORD(w) == IDCANCEL && l == 0) {
        PostMessageW(box, TDM_CLICK_BUTTON, IDNO, 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(box, OwnProcedure);
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    }
    return CallWindowProcW(own, box, message, w, l);
}

HRESULT CALLBACK created(HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    if (notification == TDN_CREATED) {
        SetPropW(box, OwnProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(box, GWLP_WNDPROC)));
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&escaped));
    }
    return S_OK;
}

} // namespace

bool askedYes(HWND owner, const std::wstring& title, const std::wstring& text) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags =
        TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_HICON_MAIN | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
    config.pszContent = text.c_str();
    config.pfCallback = &created;
    int answer = 0;
    if (auto* const ask = taskDialog(); ask && SUCCEEDED(ask(&config, &answer, nullptr, nullptr)))
        return answer == IDYES;
    // (without common controls 6, the box that is always there)
    return MessageBoxW(owner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
