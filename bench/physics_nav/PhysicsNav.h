#pragma once
#include "RatioReporter.h"

// Each half of the physics and navigation benchmark prints its own ratios.
void PrintPhysicsRatios(const bench::RatioReporter& reporter);
void PrintNavRatios(const bench::RatioReporter& reporter);
