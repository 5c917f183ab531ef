/*
 * Feeds argument lists to AppOptions::Parse and checks both outcomes: one list sets a range of
 * options at once, and a table of lists must each be refused with a message naming the culprit.
 * Every list is parsed into a fresh AppOptions, so no value or error text carries over.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

using engine::AppOptions;

TEST(AppOptions, ReadsEveryFlag) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(o.Parse({"--headless", "--frames", "120", "--seed", "4294967295", "--data-dir", "/tmp/x", "--input",
                         "walk.json", "--assets", "a", "--size", "800x600", "--level", "Scene Only", "--verbose"},
                        error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // This is the largest 32-bit unsigned value. The refusals below include 4294967296, one more,
    // so both sides of the limit are pinned.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.inputFile, "walk.json");
    EXPECT_EQ(o.assetRoot, "a");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.level, "Scene Only");
    EXPECT_TRUE(o.verbose);
}

TEST(AppOptions, RefusesBadFlagsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "--bogus"}, Case{{"--frames"}, "--frames"}, Case{{"--frames", "ten"}, "ten"},
          Case{{"--frames", "0"}, "--frames"}, Case{{"--frames", "-5"}, "-5"}, Case{{"--seed", "4294967296"}, "--seed"},
          Case{{"--seed", "1x"}, "1x"}, Case{{"--data-dir", ""}, "--data-dir"}, Case{{"--size", "big"}, "--size"},
          Case{{"--level"}, "--level"}, Case{{"--level", ""}, "--level"},
          Case{{"--headless", "--screenshot", "a.png"}, "--screenshot"}}) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(o.Parse(c.args, error)) << c.args[0];
        // Depending on the case the message must name the flag or the value: "--frames ten" has to
        // mention "ten".
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
