/*
 * Implements the clock-seeded generator: the whole state is one 64-bit word, and Random scales a
 * 32-bit output down to the asked range.
 */
#include "random.h"

#include <chrono>

std::uint64_t ClockRandom::systemClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

std::uint32_t ClockRandom::next32() {
    // splitmix64: consecutive clock readings still give unrelated streams
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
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
