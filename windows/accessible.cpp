/*
 * Gives each subclassed control an accessible object that answers name, description, role and
 * state itself and forwards the rest to Windows' standard object. makeAccessible hangs an
 * Accessibility on the control and puts answering in front of its window procedure. When
 * WM_GETOBJECT asks for the client area, answering loads the COM libraries through libraries(),
 * wraps the standard object in a Piece and returns it as an LRESULT. Where a library or the
 * standard object is not to be had, the control's own procedure answers instead.
 */
#include "accessible.h"
#include "system.h"

#include <oleacc.h>

namespace {

// Screen readers' libraries are loaded when a screen reader first asks, not at every start: a
// game that nobody reads aloud starts as fast as a bare window.
struct Libraries {
    // decltype only names the functions' types, so no reference to them is linked; the pointers
    // are filled in by libraries().
    decltype(&CreateStdAccessibleObject) standardObject = nullptr;
    decltype(&LresultFromObject) result = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
};

// Null for a library that was not loaded as well as for a name it lacks, so callers test only the
// pointer. GetProcAddress gives a generic function pointer, hence the way through void* to the
// real type.
template <typename F> F entry(HMODULE library, const char* name) {
    return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                   : nullptr;
}

const Libraries* libraries() {
    // Runs once, on the first call, and its outcome is kept: a failed load is not tried again
    // while the program runs.
    static const Libraries loaded = [] {
        Libraries l;
        HMODULE oleacc = systemLibrary(L"oleacc.dll");
        HMODULE oleaut = systemLibrary(L"oleaut32.dll");
        auto oleInitialize =
            entry<decltype(&OleInitialize)>(systemLibrary(L"ole32.dll"), "OleInitialize");
        // the objects are handed over through COM, on this, the window's thread
        if (!oleInitialize || FAILED(oleInitialize(nullptr)))
            return l;
        l.standardObject = entry<decltype(l.standardObject)>(oleacc, "CreateStdAccessibleObject");
        l.result = entry<decltype(l.result)>(oleacc, "LresultFromObject");
        l.allocString = entry<decltype(l.allocString)>(oleaut, "SysAllocStringLen");
        return l;
    }();
    // All three or nothing: with one entry missing the caller gets null and no Piece is made, so
    // code inside Piece may use the pointers unchecked.
    return loaded.standardObject && loaded.result && loaded.allocString ? &loaded : nullptr;
}

BSTR copy(const std::wstring& text) {
    // libraries() cannot be null here, since a Piece exists only after it succeeded. The string is
    // a fresh BSTR which, by COM's rules, the caller of the get_acc method frees.
    return libraries()->allocString(text.data(), UINT(text.size()));
}

std::wstring captionOf(HWND control) {
    wchar_t text[256];
    const int length = GetWindowTextW(control, text, 256);
    std::wstring caption;
    // A single & marks the access letter and is dropped; a doubled one stands for one & shown.
    // With "&A && B", the first & is skipped, and at the pair the ++i in the condition steps to
    // the second, which is appended: "A & B". An & at the very end is dropped.
    for (int i = 0; i < length; ++i)
        if (text[i] != L'&' || (i + 1 < length && text[i + 1] == L'&' && ++i))
            caption += text[i];
    return caption;
}

// True when the client means the control itself and not a child element; other ids go to the
// standard object.
bool self(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

class Piece final : public IAccessible {
public:
    // Takes over the caller's reference to standard, which the last Release gives back.
    Piece(HWND control, const Accessibility& what, IAccessible* standard)
        : control_(control), what_(what), standard_(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        // One pointer serves all three, because IAccessible derives from IDispatch and that from
        // IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // what else Windows' own object offers (the control's window through IOleWindow, its
        // services through IServiceProvider) is its to give
        return standard_->QueryInterface(iid, out);
    }
    // A plain count, not an atomic one: it relies on calls arriving on the window's thread, where
    // OleInitialize set up a single-threaded apartment.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because references_ is gone after delete this.
        const ULONG left = --references_;
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return left;
    }

    // IDispatch: none; clients of IAccessible call its methods directly
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // what we know better than Windows' own object
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!self(child))
            return standard_->get_accName(child, name);
        // A client may hold this object longer than the control lives. An empty what_.name means
        // the caption is read at each request, so a changed caption is reported as it now stands.
        if (!IsWindow(control_))
            return CO_E_OBJNOTCONNECTED;
        *name = copy(what_.name.empty() ? captionOf(control_) : what_.name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        if (!self(child))
            return standard_->get_accDescription(child, text);
        if (!IsWindow(control_))
            return CO_E_OBJNOTCONNECTED;
        *text = copy(what_.description);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!self(child))
            return standard_->get_accRole(child, role);
        if (!IsWindow(control_))
            return CO_E_OBJNOTCONNECTED;
        role->vt = VT_I4;
        role->lVal = what_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!self(child))
            return standard_->get_accState(child, state);
        if (!IsWindow(control_))
            return CO_E_OBJNOTCONNECTED;
        // Worked out anew at each request. A visible radio button that is checked and has the
        // keyboard gives FOCUSABLE 0x100000, FOCUSED 0x4 and CHECKED 0x10, together 0x100014.
        LONG bits = 0;
        // IsWindowVisible counts the parents too: a control with WS_VISIBLE is still invisible
        // while its window is hidden.
        if (!IsWindowVisible(control_))
            bits |= STATE_SYSTEM_INVISIBLE;
        if (what_.role != ROLE_SYSTEM_STATICTEXT)
            bits |= STATE_SYSTEM_FOCUSABLE;
        // GetFocus knows only the calling thread's focus, so this has to run on the window's
        // thread.
        if (GetFocus() == control_)
            bits |= STATE_SYSTEM_FOCUSED;
        // The role is tested first, so that only radio buttons are sent BM_GETCHECK.
        if (what_.role == ROLE_SYSTEM_RADIOBUTTON &&
            SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED)
            bits |= STATE_SYSTEM_CHECKED;
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }

    // the rest as Windows' own object answers
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    HWND control_;
    // (a copy: the form and its controls may be gone when a screen reader asks again)
    const Accessibility what_;
    IAccessible* standard_;
    // Starts at 1 for the creator, which answering drops once the object is handed over.
    ULONG references_ = 1;
};

// The controls' window procedure in front of their own: a plain subclass, not comctl32's
// (whose dispatcher every message to a control then went through, which cost the start).
LRESULT CALLBACK answering(HWND control, UINT message, WPARAM w, LPARAM l) {
    const auto* what =
        reinterpret_cast<const Accessibility*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    // Only the low 32 bits of l are compared: OBJID_CLIENT is -4, and in a 64-bit program it may
    // come as 0xFFFFFFFC with or without sign extension. libraries() is called for this request
    // alone, which keeps the loading late.
    const Libraries* with =
        message == WM_GETOBJECT && LONG(l) == OBJID_CLIENT ? libraries() : nullptr;
    if (with) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(with->standardObject(control, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&standard)))) {
            auto* piece = new Piece(control, *what, standard);
            // w must be passed on as it came. LresultFromObject takes its own reference for the
            // client, so ours goes only after it; if it failed, that Release frees both the Piece
            // and the standard object.
            const LRESULT result = with->result(IID_IAccessible, w, piece);
            piece->Release();
            return result;
        }
    }
    return CallWindowProcW(what->control, control, message, w, l);
}

} // namespace

// Call it once for each control: a second call would store answering as the control's own
// procedure, which would then call itself without end. The Accessibility stays the caller's and
// must outlive the control, as every message reads it.
void makeAccessible(HWND control, Accessibility* what) {
    // Set before the procedure is swapped, because answering follows this pointer from its first
    // message on.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(what));
    what->control = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answering)));
}
