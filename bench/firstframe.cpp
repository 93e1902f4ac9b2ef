// Starts a program and waits, from outside it, for its window of the game's size to be mapped
// and then for the instruction label to be drawn into it. Prints the time from start to that
// first frame in milliseconds and the program's pid, and leaves the program running.
//   firstframe WIDTH HEIGHT PROGRAM [ARGS...]
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The label's line: dark text on the form's teal. A window not drawn yet shows neither.
bool labelDrawn(xcb_connection_t* c, xcb_window_t w) {
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 8, 8, 400, 14, ~0u),
                            nullptr),
        &std::free);
    if (!image)
        return false;
    const uint8_t* p = xcb_get_image_data(image.get());
    const int n = xcb_get_image_data_length(image.get()) / 4;
    int dark = 0, teal = 0;
    for (int i = 0; i < n; ++i, p += 4) { // B G R X
        dark += p[2] < 60 && p[1] < 60 && p[0] < 60;
        teal += p[2] == 58 && p[1] == 110 && p[0] == 165;
    }
    return dark > 200 && teal > 1000;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstframe WIDTH HEIGHT PROGRAM [ARGS...]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "firstframe: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // our caller reads our output to its end: the program must not hold it open
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(126);
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    xcb_window_t window = 0;
    const auto deadline = start + std::chrono::seconds(30);
    while (!window && Clock::now() < deadline) {
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, 100);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                Reply<xcb_get_geometry_reply_t> g(
                    xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr),
                    &std::free);
                if (g && g->width == width && g->height == height)
                    window = map->window;
            }
            std::free(e);
        }
    }
    while (window && !labelDrawn(c, window) && Clock::now() < deadline)
        usleep(200);
    if (!window || Clock::now() >= deadline) {
        std::fprintf(stderr, "firstframe: no first frame within 30 s\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.2f %d\n", ms, int(pid));
    xcb_disconnect(c);
    return 0;
}
