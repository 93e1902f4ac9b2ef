#include "replay.h"

#include "nullwindow.h"
#include "record.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Prefix = "zrout.play: ";

struct Line {
    int number; // in the trace
    std::string text;
};

std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool startsWith(std::string_view line, std::string_view start) {
    return line.substr(0, start.size()) == start;
}

bool begins(const std::vector<Line>& lines, std::size_t i) {
    // (a generator seeded from the clock reads it once as it is made, before play says so)
    return startsWith(lines[i].text, "game: seed ") ||
           (i + 1 < lines.size() && startsWith(lines[i].text, "game: clock ") &&
            lines[i + 1].text == "game: seeded from the clock");
}

std::string quoted(const std::string& line) {
    return "\"" + line + "\"";
}

// What went in, as play is handed it again.
void feed(const std::string& line, NullGame& game) {
    std::string_view what = std::string_view(line).substr(4); // after "in: "
    if (const auto dropped = what.rfind(" dropped");
        dropped != std::string_view::npos && dropped + 8 == what.size())
        what = what.substr(0, dropped);
    if (startsWith(what, "answer ")) {
        const std::optional<ModalResult> result = record::resultNamed(what.substr(7));
        if (!result)
            throw std::runtime_error("an answer of no kind");
        if (game.window.open)
            game.window.answer(*result);
        else
            game.play.answer(*result);
    } else if (what == "restart") {
        game.play.restart();
    } else if (const std::optional<Event> event = record::eventNamed(what)) {
        game.play.handle(*event);
    } else {
        throw std::runtime_error("no event of the form's");
    }
}

// What holds in every record, whatever the rules were asked: nothing moves while a box is open,
// and the player keeps to the 5-pixel grid of his game's start.
std::optional<std::string> broken(const std::vector<Line>& lines) {
    bool boxOpen = false;
    int gridX = 0, gridY = 0;
    for (const Line& line : lines) {
        const std::string_view text = line.text;
        int x = 0, y = 0;
        const std::size_t at = text.find("player at ");
        const bool placed = at != std::string_view::npos &&
                            std::sscanf(line.text.c_str() + at, "player at %d,%d", &x, &y) == 2;
        auto says = [&](const char* what) {
            return "line " + std::to_string(line.number) + ": " + quoted(line.text) + ": " + what;
        };
        if (startsWith(text, "out: question ") || startsWith(text, "out: message "))
            boxOpen = true;
        else if (startsWith(text, "in: answer ") && !text.ends_with(" dropped"))
            boxOpen = false;
        else if (startsWith(text, "in: close") || text == "out: end")
            boxOpen = false;
        else if (boxOpen && startsWith(text, "out: ") && !startsWith(text, "out: caption ") &&
                 !startsWith(text, "out: Timer"))
            return says("a piece moved while a box was open");
        else if (boxOpen && startsWith(text, "in: Button") && !text.ends_with(" dropped"))
            return says("a move was taken while a box was open");
        if (placed && startsWith(text, "game: new"))
            gridX = x, gridY = y;
        else if (placed && ((x - gridX) % MoveStep || (y - gridY) % MoveStep))
            return says("the player left the 5-pixel grid of his game's start");
    }
    return std::nullopt;
}

} // namespace

// One game's record, from its seed (or its first reading of the clock) on.
Verdict replayOne(const std::vector<Line>& lines) {
    std::optional<std::uint64_t> seed;
    std::deque<std::uint64_t> readings; // every one the record has, in order
    bool seeded = false;
    for (const Line& line : lines) {
        if (!seeded && startsWith(line.text, "game: seed ")) {
            seed = number(std::string_view(line.text).substr(11));
            seeded = true;
            if (!seed)
                return {false, "line " + std::to_string(line.number) + ": no seed"};
        } else if (line.text == "game: seeded from the clock") {
            seeded = true;
        } else if (startsWith(line.text, "game: clock ")) {
            if (const auto reading = number(std::string_view(line.text).substr(12)))
                readings.push_back(*reading);
        }
    }
    if (!seeded)
        return {false, "the trace records no game (no seed, and no word of the clock)"};
    // (the window first: the clock is read as the generator is made, and the record says so)
    NullWindow* into = nullptr;
    std::vector<std::string> early; // the clock's lines before the null window is made
    auto clock = [&]() -> std::uint64_t {
        if (readings.empty())
            throw std::runtime_error("the rules read the clock once more than the record says");
        const std::uint64_t reading = readings.front();
        readings.pop_front();
        (into ? into->lines : early).push_back(record::clock(reading));
        return reading;
    };
    std::optional<ClockRandom> random;
    std::unique_ptr<NullGame> game;
    std::size_t fed = 0; // the record's lines that the replay has gone through
    try {
        random.emplace(seed ? ClockRandom::seeded(*seed) : ClockRandom(clock));
        game = std::make_unique<NullGame>(*random);
        into = &game->window;
        game->window.lines = std::move(early);
        game->play.open(seed);
        for (; fed < lines.size(); ++fed)
            if (startsWith(lines[fed].text, "in: "))
                feed(lines[fed].text, *game);
    } catch (const std::exception& error) {
        if (fed < lines.size())
            return {false, "line " + std::to_string(lines[fed].number) + ": " +
                               quoted(lines[fed].text) + ": " + error.what()};
        return {false, error.what()};
    }
    if (const std::optional<std::string> fault = broken(lines))
        return {false, *fault};
    const std::vector<std::string>& rules = game->window.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == rules.size())
            return {false, "line " + std::to_string(lines[i].number) + ": " +
                               quoted(lines[i].text) + ", where the rules have done"};
        if (lines[i].text != rules[i])
            return {false, "line " + std::to_string(lines[i].number) + ": " +
                               quoted(lines[i].text) + ", where the rules give " +
                               quoted(rules[i])};
    }
    if (rules.size() > lines.size()) {
        // The program was stopped while it wrote what its last input did; anything else left
        // unwritten would have been an input, which only the record has.
        return {true, "same (the trace stops " + std::to_string(rules.size() - lines.size()) +
                          " lines short of what its last input did, first " +
                          quoted(rules[lines.size()]) + ")"};
    }
    return {true, "same"};
}

Verdict replay(std::istream& trace) {
    std::vector<Line> lines;
    std::string text;
    for (int n = 1; std::getline(trace, text); ++n) {
        if (trace.eof())
            break; // a line the program was stopped in the middle of
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (startsWith(text, Prefix))
            text.erase(0, Prefix.size());
        if (record::isRecord(text))
            lines.push_back({n, text});
    }
    // A trace may hold one game after another: a page loaded again.
    std::vector<std::vector<Line>> games;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (games.empty() || begins(lines, i))
            games.emplace_back();
        games.back().push_back(lines[i]);
    }
    if (games.empty())
        return replayOne({});
    Verdict all{true, "same"};
    for (std::size_t g = 0; g < games.size(); ++g) {
        Verdict one = replayOne(games[g]);
        if (!one.same || one.says != "same")
            all = {one.same, (games.size() > 1 ? "game " + std::to_string(g + 1) + " of " +
                                                     std::to_string(games.size()) + ": "
                                               : "") +
                                 one.says};
        if (!one.same)
            break;
    }
    if (all.same && games.size() > 1 && all.says == "same")
        all.says = "same (" + std::to_string(games.size()) + " games)";
    return all;
}
