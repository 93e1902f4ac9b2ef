#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The game window as its form defines it, once for every window: each builds its widgets,
// timers and boxes from these tables, and the page's script is written from them at build time.
// Places and sizes are the client area's pixels at 96 DPI; texts are UTF-8.
namespace form {

inline constexpr std::string_view Caption = "Form2";
// The outer size, frame and title bar included, and the client area that a 4 px frame and a
// 19 px title bar leave of it, which holds the movement buttons (their corners reach 465, 305).
inline constexpr int OuterWidth = 474;
inline constexpr int OuterHeight = 339;
inline constexpr int ClientWidth = 466;
inline constexpr int ClientHeight = 312;

// The question's caption, as the platform's own confirmation box calls itself.
inline constexpr std::string_view QuestionCaption = "Confirm";
inline constexpr std::string_view QuestionCaptionCzech = "Potvrzení";

// A piece may wander any distance; its widget stops this far beyond the client area's corner,
// as invisible there as further out, inside the coordinates that every platform's widgets take.
inline constexpr int FarAway = 1 << 12;

enum class Kind { Label, PushButton, RadioButton };

// A colour as 0xRRGGBB; WindowText is the system's colour for text in windows.
inline constexpr std::uint32_t WindowText = 0xff000000;
inline constexpr std::uint32_t Blue = 0x0000ff;
inline constexpr std::uint32_t Red = 0xff0000;
// Behind the widgets: the classic desktop teal, which stands in for the desktop's colour.
inline constexpr std::uint32_t DesktopColour = 0x3a6ea5;

struct Font {
    std::string_view face;
    int pixels; // the character height
    bool bold;
    std::uint32_t colour;
    bool centralEuropean; // the character set the form asks for
    friend constexpr bool operator==(const Font&, const Font&) = default;
};
inline constexpr Font WindowFont{"Tahoma", 11, false, WindowText, false};
inline constexpr Font LabelFont{"Tahoma", 12, true, WindowText, false};
inline constexpr Font PlayerFont{"Arial", 13, false, Blue, true};
inline constexpr Font ChaserFont{"Tahoma", 13, true, Red, false};

// What a click on a widget does: a movement button moves the player (with its letter as the
// accelerator), nothing else does anything.
enum class Move { None, Left, Right, Up, Down };

struct Widget {
    std::string_view name;
    Kind kind;
    int left, top, width, height;
    std::string_view caption; // "&a": a is the accelerator, shown underlined
    Font font;
    int tabOrder;                 // -1: takes no focus
    std::string_view readerName;  // what a screen reader calls it; empty: its caption
    std::string_view description; // what a screen reader says it is
    int piece;                    // the rules' piece (PieceId), or -1
    Move move;
    char letter;  // the accelerator, lower case; 0 for none
    int stacking; // higher is drawn over lower: the chasers over the player over the dots
};

// In the order the form creates them, which is also their tab order.
inline constexpr std::array<Widget, 14> Widgets{{
    {"Label1", Kind::Label, 8, 8, 438, 14,
     "Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)", LabelFont, -1, "",
     "", -1, Move::None, 0, 0},
    {"Button1", Kind::PushButton, 392, 256, 25, 25, "&a", WindowFont, 0, "", "doleva", -1,
     Move::Left, 'a', 0},
    {"Button2", Kind::PushButton, 440, 256, 25, 25, "&d", WindowFont, 1, "", "doprava", -1,
     Move::Right, 'd', 0},
    {"Button3", Kind::PushButton, 416, 232, 25, 25, "&w", WindowFont, 2, "", "nahoru", -1, Move::Up,
     'w', 0},
    {"Button4", Kind::PushButton, 416, 280, 25, 25, "&s", WindowFont, 3, "", "dolů", -1, Move::Down,
     's', 0},
    {"zrout", Kind::PushButton, 336, 128, 25, 25, "<", PlayerFont, 4, "", "hráč", 0, Move::None, 0,
     1},
    {"stihac", Kind::PushButton, 176, 136, 25, 25, "x", ChaserFont, 5, "", "pronásledovatel 1", 1,
     Move::None, 0, 2},
    {"RadioButton1", Kind::RadioButton, 56, 128, 25, 25, "", WindowFont, 6, "kolečko 1",
     "kolečko 1", 3, Move::None, 0, 0},
    {"RadioButton2", Kind::RadioButton, 240, 48, 25, 25, "", WindowFont, 7, "kolečko 2",
     "kolečko 2", 4, Move::None, 0, 0},
    {"RadioButton3", Kind::RadioButton, 144, 80, 25, 25, "", WindowFont, 8, "kolečko 3",
     "kolečko 3", 5, Move::None, 0, 0},
    {"RadioButton4", Kind::RadioButton, 80, 200, 17, 17, "", WindowFont, 9, "kolečko 4",
     "kolečko 4", 6, Move::None, 0, 0},
    {"RadioButton5", Kind::RadioButton, 368, 96, 17, 17, "", WindowFont, 10, "kolečko 5",
     "kolečko 5", 7, Move::None, 0, 0},
    {"RadioButton6", Kind::RadioButton, 240, 232, 17, 17, "", WindowFont, 11, "kolečko 6",
     "kolečko 6", 8, Move::None, 0, 0},
    {"stihac1", Kind::PushButton, 136, 24, 25, 25, "x", ChaserFont, 12, "", "pronásledovatel 2", 2,
     Move::None, 0, 2},
}};

// Where each piece's widget stands in Widgets, in the order of PieceId (worked out once, here:
// a window places pieces at every tick).
inline constexpr std::array<std::size_t, 9> PieceWidgets = [] {
    std::array<std::size_t, 9> at{};
    for (std::size_t i = 0; i < Widgets.size(); ++i)
        if (Widgets[i].piece >= 0)
            at[std::size_t(Widgets[i].piece)] = i;
    return at;
}();
constexpr const Widget& ofPiece(int piece) {
    return Widgets[PieceWidgets[std::size_t(piece)]];
}
constexpr int indexOf(std::string_view name) {
    for (std::size_t i = 0; i < Widgets.size(); ++i)
        if (Widgets[i].name == name)
            return int(i);
    return -1;
}

struct TimerDef {
    std::string_view name;
    int interval; // ms; every timer runs from the window's creation
};
// Timer1 the mouth, Timer2 and Timer3 the chasers stihac and stihac1.
inline constexpr std::array<TimerDef, 3> Timers{
    {{"Timer1", 200}, {"Timer2", 150}, {"Timer3", 150}}};

} // namespace form
