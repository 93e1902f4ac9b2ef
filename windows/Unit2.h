#pragma once

#include "accessible.h"
#include "boxes.h"
#include "look.h"
#include "play.h"
#include "trace.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

// The game window on the Windows API: the form's controls made from its table, window timers
// and message boxes, and what play asks of them. The rules keep 96-DPI coordinates; the window
// scales them to its screen's.
class TForm2 final : private Window {
public:
    // Without dialogs of the caller's, the end-of-game boxes are Windows' message boxes.
    TForm2(RandomSource& random, HINSTANCE instance, Dialogs* dialogs = nullptr,
           std::optional<std::uint64_t> seed = std::nullopt);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // The window, or none where Windows could not make it.
    HWND handle() const { return window_; }
    const Game& game() const { return game_; }
    // Tab, Shift+Tab and the arrow keys move the focus in the form's tab order, which the
    // controls' stacking (the dialog manager's order) is not: true when the message was one.
    bool moveFocus(const MSG& message);
    // The keys that the form takes before the message is dispatched: those of moveFocus, and
    // the buttons' letters, with Alt or without, which the dialog manager clicks. None while the
    // window is minimised, where the keyboard is no control's. True when it took the message.
    bool takeInput(MSG& message);

    // The form's controls, in the order the form creates them (its tab order).
    HWND Label1{}, Button1{}, Button2{}, Button3{}, Button4{}, zrout{}, stihac{};
    std::array<HWND, DotCount> RadioButton{};
    HWND stihac1{};

private:
    static constexpr std::size_t Count = form::Widgets.size();
    static constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    RECT boxOf(std::size_t widget) const;
    HWND nextInTabOrder(HWND from, bool forward) const;
    SIZE outerSize() const;
    void setIcons();
    void layout();
    void moveEach();
    int scaled(int pixels) const { return MulDiv(pixels, int(dpi_), 96); }

    void place(PieceId piece, int left, int top, bool visible) override;
    void placed() override;
    void caption(const std::string& utf8) override;
    Shown shown(PieceId piece) const override;
    std::string shownCaption() const override;
    void runTimer(int timer, bool running) override;
    // (a box blocks until it is answered, and play takes the answer from inside the call)
    void message(const std::string& text) override;
    void ask(const std::string& text) override;
    // (the game goes on to the end of the handler that asked, on a window that is gone)
    void close() override { DestroyWindow(window_); }
    bool tracing() const override { return ::tracing(); }
    void trace(const std::string& line) override { ::trace("%s", line.c_str()); }

    HINSTANCE instance_;
    Dialogs* dialogs_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    std::unique_ptr<Fonts> fonts_;
    HBRUSH background_;
    HICON classSmallIcon_ = nullptr;
    std::array<HICON, 2> icons_{}; // small and large, at the window's resolution where it is not
                                   // the system's
    HWND lastFocus_ = nullptr;
    std::array<HWND, Count> controls_{};
    std::array<POINT, Count> at_{}; // each control's place in the rules' pixels
    std::array<Accessibility, Count> readings_;
    HDWP moving_ = nullptr;                 // the pieces placed since the last change was shown
    bool movesLost_ = false;                // Windows gave up a batch of moves, with what it held
    std::array<bool, PieceCount> wanted_{}; // each piece shown or hidden, as play last put it
    bool failed_ = false; // Windows refused the game something it cannot do without
    Game game_;
    Play play_;
};
