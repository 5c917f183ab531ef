// The whole game's figures: the frame's median and tail headless on one core with no zombies (the
// level's own fixed cost) and 25 to 1,000, against the bare crowd update and Bullet step of the same agents and bodies; frames per
// second in a window on the software renderer; boot to play and a level restart; and the peak
// resident memory of a wave of 1,000.
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "OneCore.h"
#include "game/BootClock.h"
#include "game/ChildRun.h"
#include "game/FigureTable.h"
#include "game/WindowedRun.h"
#include "game/ZombiesAlive.h"
#include "waves/FrameStats.h"
#include "waves/RawWorld.h"
#include "waves/WaveWorld.h"

namespace {

using gamebench::ChildRun;
using wavebench::FrameStats;

// Timed frames per crowd size, the same number for the game and for the bare libraries. With 2,000
// samples the p99 rests on about the 20 slowest frames.
constexpr int kFrames = 2000;
// As in the wave bench: the crowd has left the spawn points and the first have reached their targets.
constexpr int kWarmUp = 240;
// The p99 target in main is tied to the literal 1000, so if that entry changes here, the tail is
// printed without a target.
const int kCounts[] = {0, 25, 100, 300, 1000};
constexpr int kWindowedZombies = 300;
constexpr int kWindowedWarmUp = 30;
// The windowed run ends at this many frames or after kWindowedSeconds, whichever comes first.
constexpr int kWindowedFrames = 2000;
constexpr double kWindowedSeconds = 60.0;
constexpr int kMemoryZombies = 1000;
constexpr int kBoots = 5;
constexpr int kRestarts = 10;
constexpr double kRatioTarget = 1.3;
constexpr double kTailTargetMs = 16.7;

// Quantile `q` (0 to 1) of frame times held in nanoseconds, as milliseconds. No samples gives
// nothing rather than 0, so an unmeasured run can't pass for a fast one.
std::optional<double> Ms(const FrameStats& stats, double q) {
    if (stats.count() == 0) return std::nullopt;
    return stats.Quantile(q) / 1e6;
}

// Nothing comes back both when the child failed and when it didn't print `name`; either way the
// row reads n/a and the bench goes on.
std::optional<double> Figure(const std::optional<std::map<std::string, double>>& figures, const std::string& name) {
    if (!figures) return std::nullopt;
    auto it = figures->find(name);
    return it == figures->end() ? std::nullopt : std::optional<double>(it->second);
}

// As default-constructed it is also the result of a failed boot: no samples and no counts, so each
// of its rows reads n/a.
struct Headless {
    FrameStats game;
    FrameStats raw;
    std::optional<double> alive;
    std::optional<double> steered;
};

// One boot for both: the bare libraries take the agents as they stand after the warm-up, then the
// game runs on from there.
Headless MeasureHeadless(int zombies) {
    Headless out;
    wavebench::WaveWorld game(zombies);
    if (!game.ok()) {
        std::fprintf(stderr, "%d zombies: the game did not boot into the level with its zombies\n", zombies);
        return out;
    }
    game.Run(kWarmUp);
    {
        // Built after the warm-up because it copies the agents from the running game, and
        // destroyed with this block before the game's own frames are timed.
        wavebench::RawWorld raw(game);
        // When the two crowds differ in size the raw loop is skipped: `raw` stays empty and the
        // ratio reads n/a instead of comparing unequal work.
        if (raw.agents() == game.Steered())
            for (int i = 0; i < kFrames; ++i) {
                const auto t0 = FrameStats::Clock::now();
                raw.Frame();
                out.raw.Add(FrameStats::Clock::now() - t0);
            }
    }
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = FrameStats::Clock::now();
        game.Frame();
        out.game.Add(FrameStats::Clock::now() - t0);
    }
    // Both counts are taken after the last timed frame, so they show the crowd the run ended with,
    // which can be below `zombies`.
    out.alive = gamebench::ZombiesAlive(game);
    out.steered = game.Steered();
    return out;
}

// In a process of its own, so that the peak is this wave's alone.
int PeakMemoryChild(int zombies) {
    wavebench::WaveWorld game(zombies);
    if (!game.ok()) return 1;
    // As many frames as a headless measurement runs, 240 + 2,000, but with no raw world beside the
    // game to add to the peak.
    game.Run(kWarmUp + kFrames);
    const auto kib = ChildRun::PeakResidentKiB();
    if (!kib) return 1;
    ChildRun::Print("vmhwm_kib", *kib);
    return 0;
}

std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the space after it: "model name : Foo 3" gives "Foo 3".
            const auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return "unknown";
}

// Accepts a whole decimal argument from 0 to 100,000. "12x" fails on the leftover character, ""
// because nothing was read, and a number too big for long is clamped by strtol and then fails the
// upper bound.
std::optional<int> Count(const char* arg) {
    char* end = nullptr;
    const long n = std::strtol(arg, &end, 10);
    if (end == arg || *end != '\0' || n < 0 || n > 100000) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

int main(int argc, char** argv) {
    // The runs that need a process of their own.
    if (argc == 3) {
        const std::string mode = argv[1];
        const auto n = Count(argv[2]);
        if (n && mode == "--peak-memory") return PeakMemoryChild(*n);
        if (n && mode == "--windowed")
            return gamebench::WindowedRun::Run(*n, kWindowedWarmUp, kWindowedFrames, kWindowedSeconds);
    }
    // Also reached with two arguments when the mode is unknown or its number was refused.
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }

    // Comes before any measurement and before the child runs, which inherit the pinned core.
    bench::PinToOneCore();
    std::printf("Machine: %s, nproc %ld, pinned to core %d\n\n", CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN),
                sched_getcpu());
    gamebench::FigureTable table;

    for (int n : kCounts) {
        // Progress goes to stderr, which leaves stdout to the machine line and the tables.
        std::fprintf(stderr, "headless, %d zombies...\n", n);
        const Headless h = MeasureHeadless(n);
        const std::string zombies = std::to_string(n) + " zombies";
        const auto median = Ms(h.game, 0.5), rawMedian = Ms(h.raw, 0.5);
        table.Add("Game frame median, " + zombies, median, "ms", 3);
        if (n == 1000) table.AddAtMost("Game frame p99, " + zombies, Ms(h.game, 0.99), "ms", kTailTargetMs);
        else table.Add("Game frame p99, " + zombies, Ms(h.game, 0.99), "ms", 3);
        table.Add("  zombies alive after the measured frames", h.alive, "", 0);
        table.Add("  of them steered by the crowd (the others stand attacking the bus)", h.steered, "", 0);
        table.Add("Raw dtCrowd::update + Bullet step median, " + zombies, rawMedian, "ms", 3);
        std::optional<double> ratio;
        // Needs both medians and a raw one above zero. For example, 6 ms over 5 ms is 1.2 and
        // meets the 1.3 target; 7 ms over 5 ms is 1.4 and misses it.
        if (median && rawMedian && *rawMedian > 0) ratio = *median / *rawMedian;
        table.AddAtMost("R(" + std::to_string(n) + "): game frame / raw libraries", ratio, "x", kRatioTarget);
    }

    std::fprintf(stderr, "boot and restart...\n");
    {
        gamebench::BootClock clock;
        const FrameStats boots = clock.Boots(kBoots);
        const FrameStats restarts = clock.Restarts(kRestarts);
        table.Add("Boot to play: new runtime to the game loop of \"Level 1\", median of " + std::to_string(kBoots),
                  Ms(boots, 0.5), "ms", 1);
        table.Add("Level restart to the game loop, median of " + std::to_string(kRestarts), Ms(restarts, 0.5), "ms", 1);
    }

    std::fprintf(stderr, "peak memory...\n");
    // The run with 0 zombies is the baseline: the difference between the two rows is what the wave
    // adds.
    for (int n : {0, kMemoryZombies}) {
        const auto child = ChildRun::Run({"--peak-memory", std::to_string(n)});
        std::optional<double> mib;
        if (auto kib = Figure(child, "vmhwm_kib")) mib = *kib / 1024.0;
        table.Add("Peak resident memory (VmHWM), " + std::to_string(n) + " zombies", mib, "MiB", 1);
    }

    std::fprintf(stderr, "windowed...\n");
    {
        // One child supplies all the windowed rows, so they go n/a together if it fails. The names
        // looked up below must match those WindowedRun::Run prints.
        const auto child = ChildRun::Run({"--windowed", std::to_string(kWindowedZombies)});
        const std::string what = std::to_string(kWindowedZombies) + " zombies, Xvfb, llvmpipe, unpaced";
        table.Add("Windowed frames per second, " + what, Figure(child, "fps"), "fps", 2);
        table.Add("Windowed frame median, " + what, Figure(child, "median_ms"), "ms", 1);
        table.Add("Windowed frame p99, " + what, Figure(child, "p99_ms"), "ms", 1);
        table.Add("  of which UI draw and swap, median", Figure(child, "present_median_ms"), "ms", 1);
        table.Add("Windowed frames measured", Figure(child, "frames"), "", 0);
        // The count from the last measured frame, not an average over the run.
        table.Add("Windowed draw calls per frame", Figure(child, "draw_calls"), "", 0);
        table.Add("  zombies alive after the measured frames", Figure(child, "alive"), "", 0);
        table.Add("  of them steered by the crowd (the others stand attacking the bus)", Figure(child, "steered"), "",
                  0);
    }

    table.PrintConsole();
    std::printf("\n");
    table.PrintMarkdown();
    // Missed targets and n/a rows show only in the tables; the exit status is 0 regardless.
    return 0;
}
