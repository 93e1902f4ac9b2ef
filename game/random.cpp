#include "random.h"

#include <charconv>
#include <chrono>
#include <cstdlib>

namespace {

// splitmix64's finaliser: nearby inputs give unrelated outputs
std::uint64_t mixed(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t ClockRandom::systemClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

void ClockRandom::Randomize() {
    // (the count is mixed before it is added: a state one splitmix step on from another would
    // give that other's stream, one draw later)
    state_ = mixed(clock_() + mixed(++seedings_));
}

std::uint32_t ClockRandom::next32() {
    // splitmix64: consecutive seeds still give unrelated streams
    return std::uint32_t(mixed(state_ += 0x9e3779b97f4a7c15ULL) >> 32);
}

int ClockRandom::Random(int n) {
    if (n < 1)
        return 0;
    // Lemire's multiply-and-reject: no modulo bias for any n
    const auto range = std::uint32_t(n);
    std::uint64_t m = std::uint64_t(next32()) * range;
    if (std::uint32_t(m) < range) {
        // Negating wraps, so this is 2^32 mod n: for n = 10 it is 6, and low halves under 6 are
        // redrawn.
        const std::uint32_t threshold = -range % range;
        while (std::uint32_t(m) < threshold)
            m = std::uint64_t(next32()) * range;
    }
    return int(m >> 32);
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return seed;
}

std::optional<std::uint64_t> seedFromEnvironment() {
    const char* text = std::getenv("ZROUT_SEED");
    return text ? parseSeed(text) : std::nullopt;
}
