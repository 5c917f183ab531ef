// A wave's worth of zombies in the real game, headless on one core: the frame time's median and
// tail at 25, 100, 300 and 1,000 zombies, against the bare crowd update and Bullet step of the
// same agents and bodies.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "OneCore.h"
#include "waves/FrameStats.h"
#include "waves/RawWorld.h"
#include "waves/WaveReporter.h"
#include "waves/WaveWorld.h"

namespace {

using wavebench::FrameStats;

constexpr int kFrames = 600;
// Long enough for the crowd to leave the spawn points and the first ones to reach their targets.
constexpr int kWarmUp = 240;
const int kCounts[] = {25, 100, 300, 1000};

void Report(benchmark::State& state, const FrameStats& stats, int agents) {
    state.counters["median_us"] = stats.Median() / 1000.0;
    state.counters["p99_us"] = stats.P99() / 1000.0;
    state.counters["agents"] = agents;
}

void BM_GameFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    wavebench::WaveWorld game(n);
    if (!game.ok()) return state.SkipWithError("the game did not boot into the level with its zombies");
    game.Run(kWarmUp);
    FrameStats stats;
    for (auto _ : state) {
        const auto t0 = FrameStats::Clock::now();
        game.Frame();
        stats.Add(FrameStats::Clock::now() - t0);
    }
    Report(state, stats, game.Steered());
}

void BM_RawCrowdAndBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    wavebench::WaveWorld game(n);  // for the mesh, the colliders and the agents as they stand
    if (!game.ok()) return state.SkipWithError("the game did not boot into the level with its zombies");
    game.Run(kWarmUp);
    wavebench::RawWorld raw(game);
    FrameStats stats;
    for (auto _ : state) {
        const auto t0 = FrameStats::Clock::now();
        raw.Frame();
        stats.Add(FrameStats::Clock::now() - t0);
    }
    Report(state, stats, raw.agents());
}

void Counts(benchmark::internal::Benchmark* b) {
    for (int n : kCounts) b->Arg(n);
    b->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_GameFrame)->Apply(Counts);
BENCHMARK(BM_RawCrowdAndBullet)->Apply(Counts);

}  // namespace

int main(int argc, char** argv) {
    bench::PinToOneCore();
    benchmark::Initialize(&argc, argv);
    wavebench::WaveReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const std::string suffix = "/iterations:600";
    for (int n : kCounts) {
        const std::string arg = "/" + std::to_string(n) + suffix;
        reporter.PrintMedianRatio("R(" + std::to_string(n) + "): game frame / (raw dtCrowd::update + Bullet step)",
                                  "BM_GameFrame" + arg, "BM_RawCrowdAndBullet" + arg, 1.3);
    }
    for (int n : kCounts) {
        const std::string arg = "/" + std::to_string(n) + suffix;
        reporter.PrintTail("p99 game frame, " + std::to_string(n) + " zombies", "BM_GameFrame" + arg,
                           n == 1000 ? 16.7 : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
