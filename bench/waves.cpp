// A wave's worth of zombies in the real game, headless on one core: the frame time's median and
// tail with no zombies (the level's own fixed cost) and at 25, 100, 300 and 1,000, against the
// bare crowd update and Bullet step of the same agents and bodies; and 300 of them under the
// towers' and the player's fire, against the same 300 left alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>

#include "OneCore.h"
#include "waves/ArmsWorld.h"
#include "waves/FrameStats.h"
#include "waves/RawWorld.h"
#include "waves/WaveReporter.h"
#include "waves/WaveWorld.h"

namespace {

using wavebench::FrameStats;

constexpr int kFrames = 600;
// Long enough for the crowd to leave the spawn points and the first ones to reach their targets.
constexpr int kWarmUp = 240;
const int kCounts[] = {0, 25, 100, 300, 1000};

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

// The arsenal at work against a crowd that cannot die, and the same crowd with all of it silent.
// The next frame's input is queued outside the timed frame; a run whose guns did not fire (or
// that fired when it should not have) or that lost zombies fails, and so prints n/a.
constexpr int kArmsZombies = 300;

void ArmsRun(benchmark::State& state, bool armed) {
    const int n = static_cast<int>(state.range(0));
    wavebench::ArmsWorld game(n, armed);
    if (!game.ok()) return state.SkipWithError("the game did not boot into the level with its zombies and towers");
    game.Run(kWarmUp);
    const int shots0 = game.shots(), hits0 = game.hits();
    FrameStats stats;
    for (auto _ : state) {
        game.Prepare();
        const auto t0 = FrameStats::Clock::now();
        game.Frame();
        stats.Add(FrameStats::Clock::now() - t0);
    }
    const int shots = game.shots() - shots0, hits = game.hits() - hits0;
    if (game.Zombies() != n) return state.SkipWithError("zombies were lost while measured");
    if (armed && (shots == 0 || hits == 0 || game.turns() < 3))
        return state.SkipWithError("the arsenal did not fire at the crowd");
    if (!armed && (shots != 0 || hits != 0)) return state.SkipWithError("the silent wave was shot at");
    Report(state, stats, game.Steered());
    state.counters["zombies"] = game.Zombies();
    state.counters["shots"] = shots;
    state.counters["hits"] = hits;
}

void BM_ArmedWave(benchmark::State& state) {
    ArmsRun(state, true);
}
void BM_SilentWave(benchmark::State& state) {
    ArmsRun(state, false);
}
// A shared machine drifts by more than the difference measured: each world is booted three times
// and the figures are the medians over the three (--benchmark_enable_random_interleaving=true
// alternates the two).
constexpr int kArmsRepetitions = 3;
void ArmsRows(benchmark::internal::Benchmark* b) {
    b->Arg(kArmsZombies)->Iterations(kFrames)->Repetitions(kArmsRepetitions)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ArmedWave)->Apply(ArmsRows);
BENCHMARK(BM_SilentWave)->Apply(ArmsRows);

// Both runs' median and tail, and the armed run's against the silent one.
void PrintArms(const wavebench::WaveReporter& reporter) {
    const std::string arg =
        "/" + std::to_string(kArmsZombies) + "/iterations:600/repeats:" + std::to_string(kArmsRepetitions) + "_median";
    const std::string armed = "BM_ArmedWave" + arg, silent = "BM_SilentWave" + arg;
    const std::string n = std::to_string(kArmsZombies);
    for (const auto& [label, run] : {std::pair{"armed", armed}, std::pair{"silent", silent}}) {
        const double median = reporter.Counter(run, "median_us"), p99 = reporter.Counter(run, "p99_us");
        if (median <= 0 || p99 <= 0)
            std::printf("%-60s n/a\n", (std::string(label) + " wave, " + n + " zombies").c_str());
        else
            std::printf("%-60s median %.0f us, p99 %.0f us\n",
                        (std::string(label) + " wave, " + n + " zombies").c_str(), median, p99);
    }
    reporter.PrintMedianRatio("R(" + n + "): towers and three guns firing / silent wave", armed, silent, 1.3);
    const double a = reporter.Counter(armed, "p99_us"), b = reporter.Counter(silent, "p99_us");
    const std::string label = "p99 ratio, " + n + ": towers and three guns firing / silent wave";
    if (a <= 0 || b <= 0) std::printf("%-60s n/a\n", label.c_str());
    else std::printf("%-60s %.2fx (target <= 1.30x) %s\n", label.c_str(), a / b, a / b <= 1.3 ? "ok" : "OVER");
}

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
    PrintArms(reporter);
    benchmark::Shutdown();
    return 0;
}
