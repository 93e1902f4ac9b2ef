// Types on KDE Plasma's compositor as a keyboard would, through its fake input protocol (which
// kwin grants a client only when told to skip its permission checks).
//
//   kdekeys [-d MS] KEY...    each KEY pressed and released in turn, MS ms apart (12 unless
//                             told); a KEY is one letter, or one of the names below, or
//                             NAME+KEY to hold NAME down meanwhile (alt+f4)
//   kdekeys --stay            types nothing and stays until stopped: a keyboard for the whole
//                             session, as a desktop has one
#include "fake-input-client.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::optional<unsigned> keycode(std::string_view key) {
    static const std::map<std::string_view, unsigned> codes = {
        {"a", KEY_A},
        {"b", KEY_B},
        {"c", KEY_C},
        {"d", KEY_D},
        {"e", KEY_E},
        {"f", KEY_F},
        {"g", KEY_G},
        {"h", KEY_H},
        {"i", KEY_I},
        {"j", KEY_J},
        {"k", KEY_K},
        {"l", KEY_L},
        {"m", KEY_M},
        {"n", KEY_N},
        {"o", KEY_O},
        {"p", KEY_P},
        {"q", KEY_Q},
        {"r", KEY_R},
        {"s", KEY_S},
        {"t", KEY_T},
        {"u", KEY_U},
        {"v", KEY_V},
        {"w", KEY_W},
        {"x", KEY_X},
        {"y", KEY_Y},
        {"z", KEY_Z},
        {"escape", KEY_ESC},
        {"return", KEY_ENTER},
        {"tab", KEY_TAB},
        {"space", KEY_SPACE},
        {"shift", KEY_LEFTSHIFT},
        {"alt", KEY_LEFTALT},
        {"ctrl", KEY_LEFTCTRL},
        {"super", KEY_LEFTMETA},
        {"f4", KEY_F4},
    };
    const auto found = codes.find(key);
    return found == codes.end() ? std::nullopt : std::optional(found->second);
}

org_kde_kwin_fake_input* fakeInput = nullptr;

void announced(void*, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}
void withdrawn(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {announced, withdrawn};

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool stay = args.size() == 1 && args[0] == "--stay";
    if (stay)
        args.clear();
    int delay = 12;
    if (args.size() >= 2 && args[0] == "-d") {
        delay = std::stoi(std::string(args[1]));
        args.erase(args.begin(), args.begin() + 2);
    }
    // every key checked before any is typed
    std::vector<std::vector<unsigned>> chords;
    for (std::string_view arg : args) {
        std::vector<unsigned> chord;
        for (size_t start = 0;;) {
            const size_t plus = arg.find('+', start);
            const auto part = arg.substr(start, plus == arg.npos ? arg.npos : plus - start);
            const auto code = keycode(part);
            if (!code) {
                std::fprintf(stderr, "kdekeys: no such key: %.*s\n", int(part.size()), part.data());
                return 2;
            }
            chord.push_back(*code);
            if (plus == arg.npos)
                break;
            start = plus + 1;
        }
        chords.push_back(chord);
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kdekeys: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "kdekeys: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "zrout tests", "types for the tests");
    const auto key = [&](unsigned code, bool down) {
        org_kde_kwin_fake_input_keyboard_key(
            fakeInput, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        return wl_display_roundtrip(display) >= 0;
    };
    if (stay) {
        while (wl_display_dispatch(display) >= 0) {
        }
        return 0;
    }
    for (const auto& chord : chords) {
        for (unsigned code : chord)
            if (!key(code, true))
                return 1;
        for (auto code = chord.rbegin(); code != chord.rend(); ++code)
            if (!key(*code, false))
                return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    wl_display_disconnect(display);
    return 0;
}
