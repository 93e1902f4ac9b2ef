#pragma once

#include "accessible.h"
#include "game.h"
#include "look.h"
#include "timer.h"

#include <windows.h>

#include <array>
#include <memory>

// The game window on the Windows API: the form's controls and timers, and the binding of their
// messages to the rules. The rules keep 96-DPI coordinates; the window scales them to its
// screen's.
class TForm2 final : private Host {
public:
    // Without dialogs of the caller's, the end-of-game boxes are Windows' message boxes.
    TForm2(RandomSource& random, HINSTANCE instance, Dialogs* dialogs = nullptr);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND handle() const { return window_; }
    const Game& game() const { return game_; }
    // Tab, Shift+Tab and the arrow keys move the focus in the form's tab order, which the
    // controls' stacking (the dialog manager's order) is not: true when the message was one.
    bool moveFocus(const MSG& message);

    // The form's controls, in the order the form creates them (its tab order).
    HWND Label1{}, Button1{}, Button2{}, Button3{}, Button4{}, zrout{}, stihac{};
    std::array<HWND, DotCount> RadioButton{};
    HWND stihac1{};

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    struct Place {
        RECT box;
        HFONT font;
    };
    Place placeOf(int id) const;
    HWND control(const wchar_t* kind, const wchar_t* caption, DWORD style, int id,
                 const Accessibility* reading);
    HWND& pieceControl(PieceId id);
    HWND nextInTabOrder(HWND from, bool forward) const;
    void layout();
    int scaled(int pixels) const { return MulDiv(pixels, int(dpi_), 96); }
    void apply(Changes changes);
    void played(const char* handler, Changes changes);
    void clicked(int id);

    void FormCreate() { apply(game_.FormCreate()); }
    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text) override;
    void Close() override;

    HINSTANCE instance_;
    Dialogs* dialogs_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    std::unique_ptr<Fonts> fonts_;
    HBRUSH background_;
    HWND lastFocus_ = nullptr;
    WindowTimer timer1_{1, 200};
    WindowTimer timer2_{2, 150};
    WindowTimer timer3_{3, 150};
    Game game_;
    std::array<Accessibility, 14> readings_; // in the order of the controls
};
