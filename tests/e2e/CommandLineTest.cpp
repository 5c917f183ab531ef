#include <gtest/gtest.h>

#include "GameProcess.h"

TEST(CommandLine, HelpListsTheFlagsAndBadFlagsFailClearly) {
    auto help = e2e::RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);

    auto bad = e2e::RunGame("--frames nope");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
}

TEST(CommandLine, HeadlessRunOfAFewFramesExitsCleanly) {
    auto dir = e2e::FreshDataDir("frames");
    auto r = e2e::RunGame("--headless --frames 120 --seed 1 --data-dir " + e2e::Quote(dir.string()));
    EXPECT_EQ(r.status, 0) << r.output;
}
