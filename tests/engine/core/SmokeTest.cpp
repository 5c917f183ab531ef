/*
 * Starts a runtime, runs two frames and shuts down.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

TEST(Smoke, Runs) {
    engine::Runtime rt;
    rt.RunFrames(2);
}
