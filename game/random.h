#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// Where the rules get their random numbers; a test puts in draws of its own.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds the generator afresh from the clock.
    virtual void Randomize() = 0;
    // Uniform over 0 .. n - 1; 0 when n < 1.
    virtual int Random(int n) = 0;
};

// Seeded from a clock at every Randomize. The chasers re-seed at every tick, so seeding has to
// be cheap: a 64-bit splitmix state instead of a large generator. Each seeding mixes the count
// of seedings into the clock's reading: two chasers that tick within one step of a coarse clock
// (a browser's moves in whole milliseconds) still draw unrelated steps.
class ClockRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;
    static std::uint64_t systemClock();
    // A clock that stands at the seed: the same seed plays the same draws, game after game.
    static ClockRandom seeded(std::uint64_t seed) {
        return ClockRandom([seed] { return seed; });
    }
    // The generator a program plays with: from the seed given, else from the system clock, each
    // of whose readings heard is told (the record of play keeps them, to play the game again).
    static ClockRandom forPlay(std::optional<std::uint64_t> seed,
                               std::function<void(std::uint64_t)> heard = {}) {
        if (seed)
            return seeded(*seed);
        if (!heard)
            return ClockRandom();
        return ClockRandom([heard = std::move(heard)] {
            const std::uint64_t now = systemClock();
            heard(now);
            return now;
        });
    }

    explicit ClockRandom(Clock clock = systemClock) : clock_(std::move(clock)) { Randomize(); }

    void Randomize() override;
    int Random(int n) override;

private:
    std::uint32_t next32();

    Clock clock_;
    std::uint64_t state_ = 0;
    std::uint64_t seedings_ = 0;
};

// A seed as a player writes it (ZROUT_SEED=N, ?seed=N): decimal digits alone, fitting 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text);
// ZROUT_SEED from the environment, where it is a seed.
std::optional<std::uint64_t> seedFromEnvironment();
