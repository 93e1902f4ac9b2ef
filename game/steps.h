#pragma once

#include <exception>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// (Debian 12's emscripten has libc++ 13, where coroutines were still experimental; its clang
// warns at every co_await that they will go, for the rest of the file)
#include <experimental/coroutine>
namespace coro = std::experimental;
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

// A handler of the rules that may have to wait for the player's answer to a box: a coroutine
// that runs at once, stops where the rules show a box, and goes on from there when the answer
// comes. So the rules read as their steps in order, the wait included, and nothing waits inside
// a window's handler. A Steps that awaits another goes on where that one ends: whoever resumes
// a Steps that then ends resumes the one that awaited it (goOn), with no transfer from inside
// the ended one (which WebAssembly's tail calls would need).
class [[nodiscard]] Steps {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        Handle awaiting; // the handler that awaits this one, if any

        Steps get_return_object() { return Steps(Handle::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Steps() = default;
    Steps(Steps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Steps& operator=(Steps&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Steps() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }

    // Awaited: one that has ended goes straight on; one still waiting goes on where it ends.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle awaiting) noexcept { handle_.promise().awaiting = awaiting; }
    void await_resume() const noexcept {}

    // Resumes a handler that waited, and each that awaited it as they end, until one waits
    // again or the outermost has ended.
    static void goOn(Handle handler) {
        while (handler) {
            handler.resume();
            if (!handler.done())
                return;
            handler = handler.promise().awaiting;
        }
    }

private:
    explicit Steps(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};
