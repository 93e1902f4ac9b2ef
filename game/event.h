#pragma once

// Everything that reaches the game, in one vocabulary for every window: the click of a
// movement button (by mouse or by its letter), a timer's tick, and the window closing of
// itself. The form's table says which widget and which timer gives which (form.h).
enum class Event {
    None, // a widget whose click does nothing
    Left,
    Right,
    Up,
    Down,
    Mouth,
    Chaser1,
    Chaser2,
    Close,
};
