#pragma once

#include "event.h"
#include "game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lines of the record of play (docs/record.md): what went in, in the form's own names, and
// what came out, as the window showed it. Written by the play layer on every platform alike,
// read back by the replay.
namespace record {

// The form's name of what gave an event: a movement button, a timer, or the window's closing.
std::string_view nameOf(Event event);
std::optional<Event> eventNamed(std::string_view name);
std::string_view nameOf(ModalResult result);
std::optional<ModalResult> resultNamed(std::string_view name);

// The clock's reading at a seeding, where no seed was given.
std::string clock(std::uint64_t reading);
std::string in(std::string_view what, bool taken);
std::string piece(PieceId piece, int left, int top, bool visible);
std::string timer(int timer, bool running);

// Whether a line of a program's trace is one of the record's (and not of what the window
// system handed, nor of how the program left).
bool isRecord(std::string_view line);

} // namespace record
