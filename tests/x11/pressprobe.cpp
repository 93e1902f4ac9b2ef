// Presses keys as a keyboard does (XTEST, the way xdotool types) and watches the player on the
// screen, so that a real-window test can count presses one by one: after every press it waits
// until the player has moved by one step before the next press goes out. A capture question
// that opens meanwhile is answered Yes, and the press is tried again in the new game; a press
// that moves nothing while no question is open is a lost press.
// With ZROUT_ANSWER set, the question is answered by running that command instead (an
// accessibility action, say), tried again each second until the question goes.
// ZROUT_PRESS_PAUSE_MS keeps that long between one press's move and the next press, so that
// the chasers catch the player now and then.
// ZROUT_TRACE_FILE names the game's trace of play. The box that asked goes before the new game
// is drawn, so after an answer the screen still shows the last game for a moment: the next
// press waits until the screen shows the player where the trace says the new game put him.
// A lost press is told with what the screen showed meanwhile and what the game traced from the
// press on.
//
//   pressprobe COUNT    presses a and d in turn; prints "presses N lost N questions N"
//   pressprobe where    prints where the player's button is in the game window: "left top"
//   pressprobe repeat on|off
//                       turns the X server's key repeat on or off, as xset r does
//
// The game window is the one named Form2; the player is its blue mouth.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

xcb_connection_t* c;
xcb_screen_t* screen;

constexpr long PlayerSize = 25;

struct Point {
    long x, y;
};

std::string windowName(xcb_window_t w) {
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::string name;
    if (reply)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

xcb_window_t focus() {
    auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t w = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return w;
}

// The mapped window of that name, searched depth first (a window manager's frames hold the
// clients one level down).
std::optional<xcb_window_t> findWindow(xcb_window_t under, const std::string& name) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, under), nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !found; --i) {
        auto* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!mapped)
            continue;
        if (windowName(children[i]) == name)
            found = children[i];
        else
            found = findWindow(children[i], name);
    }
    std::free(tree);
    return found;
}

bool questionOpen() {
    return findWindow(screen->root, "Confirm").has_value();
}

// Where the game's client area is on the screen.
std::optional<Point> origin(xcb_window_t game) {
    auto* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, game, screen->root, 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const Point p{reply->dst_x, reply->dst_y};
    std::free(reply);
    return p;
}

bool playerBlue(std::uint32_t p) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return b > 150 && r < 90 && g < 90;
}

// Inside the player's button: its face (white to light grey) or its caption (blue, and blue
// blended into the face), but not its border, the teal background or anything else.
bool buttonInside(std::uint32_t p) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return std::min({r, g, b}) >= 200 || (b >= 230 && std::abs(r - g) <= 8);
}

// The player's button, found from its blue caption and measured out to its border: the
// caption alone changes shape with the mouth. The player is drawn over the dots, and a chaser
// over him has caught him, so his button is all his own.
std::optional<Point> player(xcb_window_t game) {
    constexpr int W = 466, H = 312;
    const auto at = origin(game);
    if (!at)
        return std::nullopt;
    auto* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, at->x, at->y, W, H, ~0u),
        nullptr);
    if (!image)
        return std::nullopt;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (playerBlue(pixels[y * W + x])) {
                sx += x;
                sy += y;
                ++n;
            }
    std::optional<Point> found;
    if (n > 0) {
        const long cx = sx / n, cy = sy / n;
        auto edge = [&](long x, long y, int dx, int dy) {
            while (x >= 0 && x < W && y >= 0 && y < H && buttonInside(pixels[y * W + x])) {
                x += dx;
                y += dy;
            }
            return dx ? x : y;
        };
        const long left = edge(cx, cy, -1, 0), right = edge(cx, cy, 1, 0);
        const long top = edge(cx, cy, 0, -1), bottom = edge(cx, cy, 0, 1);
        if (right - left == PlayerSize - 1 && bottom - top == PlayerSize - 1)
            found = Point{left, top};
    }
    std::free(image);
    return found;
}

// What the screen showed after a press, each reading with the time it was first seen, for
// the message of a press that went lost.
class Sightings {
public:
    void add(Clock::time_point pressed, const std::optional<Point>& at) {
        std::string what = at ? std::to_string(at->x) + "," + std::to_string(at->y) : "not whole";
        if (what == last_)
            return;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count();
        text_ += (text_.empty() ? "" : ", ") + what + " (" + std::to_string(ms) + " ms)";
        last_ = std::move(what);
    }
    const std::string& text() const { return text_; }

private:
    std::string last_, text_;
};

// The game's trace of play (ZROUT_TRACE_FILE): how far it has come, and its lines from there.
const char* tracePath;

std::streamoff traceSize() {
    std::ifstream trace(tracePath, std::ios::ate);
    return trace ? std::streamoff(trace.tellg()) : 0;
}

std::vector<std::string> traceFrom(std::streamoff from) {
    std::ifstream trace(tracePath);
    trace.seekg(from);
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);)
        lines.push_back(line);
    return lines;
}

// Where the latest new game in those lines put the player.
std::optional<Point> newGame(const std::vector<std::string>& lines) {
    std::optional<Point> at;
    for (const std::string& line : lines) {
        long x, y;
        const auto from = line.find("game: new, player at ");
        if (from != std::string::npos &&
            std::sscanf(line.c_str() + from, "game: new, player at %ld,%ld", &x, &y) == 2)
            at = Point{x, y};
    }
    return at;
}

xcb_keycode_t keycode(xcb_keysym_t sym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    xcb_keycode_t found = 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    for (int k = 0; k < count && !found; ++k)
        if (syms[k * map->keysyms_per_keycode] == sym)
            found = xcb_keycode_t(setup->min_keycode + k);
    std::free(map);
    return found;
}

void press(xcb_keycode_t key) {
    xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "pressprobe: %s\n", what);
    std::exit(1);
}

// Answers an open question with y (or ZROUT_ANSWER) and waits until it is gone and the game
// has the keyboard.
void answer(xcb_window_t game, xcb_keycode_t yes) {
    const char* command = std::getenv("ZROUT_ANSWER");
    const auto until = Clock::now() + 10s;
    auto nextPress = Clock::now();
    while (Clock::now() < until) {
        if (questionOpen()) {
            // one answer at a time: the box needs a moment to close
            if (command && Clock::now() >= nextPress) {
                if (std::system(command) == 0)
                    nextPress = Clock::now() + 1s;
            } else if (windowName(focus()) == "Confirm" && Clock::now() >= nextPress) {
                press(yes);
                nextPress = Clock::now() + 1s;
            }
        } else if (focus() == game) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    std::fprintf(stderr, "question open: %d, focus 0x%x named %s, game 0x%x\n", questionOpen(),
                 focus(), windowName(focus()).c_str(), game);
    fail("a question did not go away on y");
}

// Whether the game has shown a question since the trace stood at that size.
bool questionTraced(std::streamoff from) {
    const std::vector<std::string> lines = traceFrom(from);
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("zrout.play: question: shown");
    });
}

// After the answers given since the trace stood at that size: waits until the screen shows the
// player where the latest new game put him, or the next question has come.
void awaitNewGame(xcb_window_t game, std::streamoff traced) {
    const auto until = Clock::now() + 10s;
    std::optional<Point> at;
    while (Clock::now() < until) {
        if (questionOpen())
            return;
        at = newGame(traceFrom(traced));
        const auto now = at ? player(game) : std::nullopt;
        if (now && now->x == at->x && now->y == at->y)
            return;
        std::this_thread::sleep_for(20ms);
    }
    std::fprintf(stderr, "new game traced: %s\n",
                 at ? (std::to_string(at->x) + "," + std::to_string(at->y)).c_str() : "none");
    fail("the screen never showed the new game after the answer");
}

} // namespace

int main(int argc, char* argv[]) {
    const bool repeat = argc == 3 && std::strcmp(argv[1], "repeat") == 0 &&
                        (std::strcmp(argv[2], "on") == 0 || std::strcmp(argv[2], "off") == 0);
    if (argc != 2 && !repeat)
        fail("usage: pressprobe COUNT | where | repeat on|off");
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        fail("cannot open the display");
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (repeat) {
        const uint32_t mode =
            std::strcmp(argv[2], "on") == 0 ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
        if (auto* error = xcb_request_check(
                c, xcb_change_keyboard_control_checked(c, XCB_KB_AUTO_REPEAT_MODE, &mode))) {
            std::free(error);
            fail("the X server refused to change its key repeat");
        }
        xcb_disconnect(c);
        return 0;
    }
    const auto game = findWindow(screen->root, "Form2");
    if (!game)
        fail("no window named Form2");
    if (std::strcmp(argv[1], "where") == 0) {
        const auto at = player(*game);
        if (!at)
            fail("the player's button is not to be seen whole");
        std::printf("%ld %ld\n", at->x, at->y);
        return 0;
    }
    const int count = std::atoi(argv[1]);
    const xcb_keycode_t left = keycode('a'), right = keycode('d'), yes = keycode('y');
    if (!left || !right || !yes)
        fail("the keyboard has no a, d or y");

    tracePath = std::getenv("ZROUT_TRACE_FILE");
    if (!tracePath)
        fail("ZROUT_TRACE_FILE must name the game's trace of play");
    const char* pauseSetting = std::getenv("ZROUT_PRESS_PAUSE_MS");
    const auto pause = std::chrono::milliseconds(pauseSetting ? std::atoi(pauseSetting) : 0);
    int presses = 0, lost = 0, questions = 0;
    while (presses < count) {
        if (questionOpen()) {
            ++questions;
            const auto traced = traceSize();
            answer(*game, yes);
            awaitNewGame(*game, traced);
            continue;
        }
        const auto before = player(*game);
        if (!before) {
            std::this_thread::sleep_for(20ms);
            continue;
        }
        const bool toLeft = presses % 2 == 0;
        const auto traced = traceSize();
        press(toLeft ? left : right);
        const long expected = before->x + (toLeft ? -5 : 5);
        // the move, seen on the screen; or a question that came first
        const auto pressed = Clock::now();
        const auto until = pressed + 2s;
        bool moved = false, interrupted = false;
        Sightings seen;
        while (Clock::now() < until && !moved && !interrupted) {
            std::this_thread::sleep_for(2ms);
            const auto now = player(*game);
            moved = now && now->x == expected && now->y == before->y;
            interrupted = !moved && questionOpen();
            seen.add(pressed, now);
        }
        if (interrupted)
            continue; // the press met the question, or a new game: not counted
        // A question that the game traced since the press: a capture, whose chaser covers the
        // player until the question shows, which on a busy machine took longer than the wait
        // above. The press is not counted, as one that meets the question is not.
        if (!moved && questionTraced(traced))
            continue;
        ++presses;
        std::this_thread::sleep_for(pause);
        if (!moved) {
            ++lost;
            const auto now = player(*game);
            std::fprintf(stderr,
                         "press %d (%c) lost: player at %ld,%ld, expected %ld; seen after the "
                         "press: %s; the keyboard then with %s\n",
                         presses, toLeft ? 'a' : 'd', now ? now->x : -1, now ? now->y : -1,
                         expected, seen.text().c_str(), windowName(focus()).c_str());
            std::fprintf(stderr, "the game's trace from the press on:\n");
            for (const std::string& line : traceFrom(traced))
                std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
    std::printf("presses %d lost %d questions %d\n", presses, lost, questions);
    xcb_disconnect(c);
    return 0;
}
