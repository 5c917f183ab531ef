#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScreenImage.h"
#include "tests/engine/storage/TempDir.h"

namespace {

// An info line every windowed run writes.
constexpr const char* kInfoLine = "Window opened with OpenGL";

}  // namespace

// A windowed game keeps the terminal for warnings and errors and writes its whole log to the data
// folder, a new file at each start; --verbose prints everything again.
TEST(LogFile, AWindowedRunWritesItsWholeLogToTheDataFolderAndPrintsOnlyWarningsAndErrors) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    auto dir = e2e::FreshDataDir("log-file");
    const auto logPath = dir / "survivor-bus.log";
    std::ofstream(logPath) << "a line of the last run\n";

    auto quiet = e2e::RunGame("--frames 30 --seed 1 --data-dir " + e2e::Quote(dir.string()));
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    const std::string log = TempDir::Read(logPath);
    EXPECT_EQ(log.find("a line of the last run"), std::string::npos) << "the last run's log was not replaced";
    EXPECT_NE(log.find(kInfoLine), std::string::npos) << log;
    EXPECT_EQ(quiet.output.find(kInfoLine), std::string::npos) << quiet.output;

    auto verbose = e2e::RunGame("--frames 30 --seed 1 --verbose --data-dir " + e2e::Quote(dir.string()));
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find(kInfoLine), std::string::npos) << verbose.output;
    EXPECT_NE(TempDir::Read(logPath).find(kInfoLine), std::string::npos);
}

TEST(LogFile, AHeadlessRunPrintsEverythingAndWritesNoLogFile) {
    auto dir = e2e::FreshDataDir("log-headless");
    auto r = e2e::RunGame("--headless --frames 120 --seed 1 --data-dir " + e2e::Quote(dir.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("OnLoaded"), std::string::npos) << "a scene loader's info line";
    EXPECT_FALSE(std::filesystem::exists(dir / "survivor-bus.log"));
}
