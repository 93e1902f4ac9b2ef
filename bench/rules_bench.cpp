// What one call of each rule costs, without any window.
#include "fakes.h"

#include <benchmark/benchmark.h>

namespace {

// A game whose chasers never reach the player, so no tick ends it.
struct Quiet : Rig {
    Quiet() {
        setUp(200, 150);
        game.place(PieceId::Stihac, -100000, -100000);
        game.place(PieceId::Stihac1, 100000, 100000);
        game.takeChanges();
    }
};

// A step right and a step back: every call is a move with zrani over the six dots.
void moveWithZrani(benchmark::State& state) {
    Quiet rig;
    bool right = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(right ? rig.run(rig.game.Button2Click())
                                       : rig.run(rig.game.Button1Click()));
        right = !right;
    }
}
BENCHMARK(moveWithZrani);

// A chaser tick with the real clock-seeded generator, as the game runs it.
void chaserTick(benchmark::State& state) {
    ClockRandom random;
    Game game(random);
    game.FormCreate();
    game.place(PieceId::Zrout, 1 << 30, 1 << 30); // far: the chaser never arrives
    for (auto _ : state)
        benchmark::DoNotOptimize(game.Timer2Timer());
}
BENCHMARK(chaserTick);

void mouthTick(benchmark::State& state) {
    Quiet rig;
    rig.run(rig.game.Button1Click());
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.run(rig.game.Timer1Timer()));
}
BENCHMARK(mouthTick);

} // namespace

BENCHMARK_MAIN();
