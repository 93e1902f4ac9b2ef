/*
 * Turns events, answers and game output into lines of text, and names back into values. Event
 * names come from the form's own tables, and both reverse lookups try their candidates through
 * nameOf, so writing and reading cannot drift apart when a widget or timer is renamed. The line
 * builders add no line end.
 */
#include "record.h"

#include "form.h"

#include <array>
#include <cinttypes>
#include <cstdio>

namespace record {

namespace {

constexpr std::array<ModalResult, 3> Results{ModalResult::Yes, ModalResult::No,
                                             ModalResult::Cancel};

bool startsWith(std::string_view line, std::string_view start) {
    return line.substr(0, start.size()) == start;
}

} // namespace

std::string_view nameOf(Event event) {
    if (const form::Widget* button = form::clickedFor(event))
        return button->name;
    for (const form::TimerDef& timer : form::Timers)
        if (timer.tick == event)
            return timer.name;
    return event == Event::Close ? "close" : "none";
}

std::optional<Event> eventNamed(std::string_view name) {
    // An event left out of this list could still be written but not read back. "none" reads back
    // as Event::None, while an unknown name gives nullopt.
    for (Event event : {Event::None, Event::Left, Event::Right, Event::Up, Event::Down,
                        Event::Mouth, Event::Chaser1, Event::Chaser2, Event::Close})
        if (nameOf(event) == name)
            return event;
    return std::nullopt;
}

std::string_view nameOf(ModalResult result) {
    return result == ModalResult::Yes ? "Yes" : result == ModalResult::No ? "No" : "Cancel";
}

std::optional<ModalResult> resultNamed(std::string_view name) {
    for (ModalResult result : Results)
        if (nameOf(result) == name)
            return result;
    return std::nullopt;
}

std::string clock(std::uint64_t reading) {
    // The longest line takes 12 characters, 20 digits and the closing zero: 33 of the 48 bytes.
    char line[48];
    std::snprintf(line, sizeof line, "game: clock %" PRIu64, reading);
    return line;
}

std::string in(std::string_view what, bool taken) {
    return "in: " + std::string(what) + (taken ? "" : " dropped");
}

std::string piece(PieceId piece, int left, int top, bool visible) {
    char line[96];
    const std::string_view name = form::ofPiece(int(piece)).name;
    // A string_view need not end in a zero, so its length goes along for %.*s.
    std::snprintf(line, sizeof line, "out: %.*s %d,%d%s", int(name.size()), name.data(), left, top,
                  visible ? "" : " hidden");
    return line;
}

// timer is an index into form::Timers and must lie within it.
std::string timer(int timer, bool running) {
    return "out: " + std::string(form::Timers[std::size_t(timer)].name) +
           (running ? " on" : " off");
}

// For a move's line the length is tested first: substr(7, 7) reads characters 7 to 13 and would
// throw on a line shorter than 7. The character at 6, the button's digit, is not compared.
bool isRecord(std::string_view line) {
    if (startsWith(line, "in: ") || startsWith(line, "out: ") || startsWith(line, "MessageDlg: "))
        return true;
    if (startsWith(line, "game: "))
        return startsWith(line, "game: seed") || startsWith(line, "game: clock") ||
               startsWith(line, "game: new");
    // a move's line, "Button2Click: player at 159,230"
    return line.size() > 13 && startsWith(line, "Button") && line.substr(7, 7) == "Click: ";
}

} // namespace record
