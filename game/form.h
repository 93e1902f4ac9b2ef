#pragma once

#include "event.h"

#include <array>
#include <cstdint>
#include <string_view>

// The game window as its form defines it, once for every window: each builds its widgets,
// timers and boxes from these tables, and the page's script is written from them at build time.
// Places and sizes are the client area's pixels at 96 DPI; texts are UTF-8.
namespace form {

inline constexpr std::string_view Caption = "Form2";
// The client area that a 4 px frame and a 19 px title bar leave of the form's outer 474 x 339,
// which holds the movement buttons (their corners reach 465, 305).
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

struct Widget {
    std::string_view name;
    Kind kind;
    int left, top, width, height;
    std::string_view caption; // "&a": a is the accelerator, shown underlined
    Font font;
    std::string_view readerName;  // what a screen reader calls it; empty: its caption
    std::string_view description; // what a screen reader says it is
    int piece;                    // the rules' piece (PieceId), or -1
    Event click;                  // what a click on it does: a movement button moves the player
    int stacking; // higher is drawn over lower: the chasers over the player over the dots

    // Every widget but the label takes the keyboard's focus.
    constexpr bool takesFocus() const { return kind != Kind::Label; }
    // The caption's underlined letter, which clicks the widget from the keyboard; 0 for none.
    constexpr char accelerator() const {
        const auto amp = caption.find('&');
        return amp != caption.npos && amp + 1 < caption.size() ? caption[amp + 1] : 0;
    }
};

// In the order the form creates them, which is also their tab order.
inline constexpr std::array<Widget, 14> Widgets{{
    {"Label1", Kind::Label, 8, 8, 438, 14,
     "Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)", LabelFont, "", "",
     -1, Event::None, 0},
    {"Button1", Kind::PushButton, 392, 256, 25, 25, "&a", WindowFont, "", "doleva", -1, Event::Left,
     0},
    {"Button2", Kind::PushButton, 440, 256, 25, 25, "&d", WindowFont, "", "doprava", -1,
     Event::Right, 0},
    {"Button3", Kind::PushButton, 416, 232, 25, 25, "&w", WindowFont, "", "nahoru", -1, Event::Up,
     0},
    {"Button4", Kind::PushButton, 416, 280, 25, 25, "&s", WindowFont, "", "dolů", -1, Event::Down,
     0},
    {"zrout", Kind::PushButton, 336, 128, 25, 25, "<", PlayerFont, "", "hráč", 0, Event::None, 1},
    {"stihac", Kind::PushButton, 176, 136, 25, 25, "x", ChaserFont, "", "pronásledovatel 1", 1,
     Event::None, 2},
    {"RadioButton1", Kind::RadioButton, 56, 128, 25, 25, "", WindowFont, "kolečko 1", "kolečko 1",
     3, Event::None, 0},
    {"RadioButton2", Kind::RadioButton, 240, 48, 25, 25, "", WindowFont, "kolečko 2", "kolečko 2",
     4, Event::None, 0},
    {"RadioButton3", Kind::RadioButton, 144, 80, 25, 25, "", WindowFont, "kolečko 3", "kolečko 3",
     5, Event::None, 0},
    {"RadioButton4", Kind::RadioButton, 80, 200, 17, 17, "", WindowFont, "kolečko 4", "kolečko 4",
     6, Event::None, 0},
    {"RadioButton5", Kind::RadioButton, 368, 96, 17, 17, "", WindowFont, "kolečko 5", "kolečko 5",
     7, Event::None, 0},
    {"RadioButton6", Kind::RadioButton, 240, 232, 17, 17, "", WindowFont, "kolečko 6", "kolečko 6",
     8, Event::None, 0},
    {"stihac1", Kind::PushButton, 136, 24, 25, 25, "x", ChaserFont, "", "pronásledovatel 2", 2,
     Event::None, 2},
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
    Event tick;
};
// Timer1 the mouth, Timer2 and Timer3 the chasers stihac and stihac1.
inline constexpr std::array<TimerDef, 3> Timers{{{"Timer1", 200, Event::Mouth},
                                                 {"Timer2", 150, Event::Chaser1},
                                                 {"Timer3", 150, Event::Chaser2}}};

// The widget whose click gives that event, or none.
constexpr const Widget* clickedFor(Event event) {
    for (const Widget& w : Widgets)
        if (w.click == event && event != Event::None)
            return &w;
    return nullptr;
}

} // namespace form
