#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// A handler of the rules that may have to wait for the player's answer to a box: a coroutine
// that runs at once, stops where the rules show a box, and goes on from there when the answer
// comes. So the rules read as their steps in order, the wait included, and nothing waits inside
// a window's handler. A Steps that awaits another goes on where that one ends.
class [[nodiscard]] Steps {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // what goes on once this ends: the handler that awaited it, or nothing
        std::coroutine_handle<> then = std::noop_coroutine();

        Steps get_return_object() { return Steps(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Next {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle ended) noexcept {
                    return ended.promise().then;
                }
                void await_resume() noexcept {}
            };
            return Next{};
        }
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
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().then = awaiting;
    }
    void await_resume() const noexcept {}

private:
    explicit Steps(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};
