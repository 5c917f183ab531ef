// Physics and navigation through the engine against raw Bullet and DetourCrowd, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "RatioReporter.h"
#include "physics_nav/PhysicsNav.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintPhysicsRatios(reporter);
    PrintNavRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
