#pragma once

#include <cstdint>
#include <functional>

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
// be cheap: a 64-bit splitmix state instead of a large generator.
class ClockRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;
    static std::uint64_t systemClock();

    explicit ClockRandom(Clock clock = systemClock) : clock_(std::move(clock)) { Randomize(); }

    void Randomize() override { state_ = clock_(); }
    int Random(int n) override;

private:
    std::uint32_t next32();

    Clock clock_;
    std::uint64_t state_ = 0;
};
