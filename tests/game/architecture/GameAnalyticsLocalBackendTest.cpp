// The analytics service over the real, local back end: a failed check is one error line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/analytics/LocalAnalyticsBackend.h"
#include "engine/core/Log.h"
#include "game/architecture/GameAnalytics.h"

namespace fs = std::filesystem;
using CodeBase::Infrastructure::GameAnalytics;

namespace {

// A way to set up the data directory and whether analytics should then be usable. The member is a
// plain function pointer, so the lambdas given for it cannot capture anything.
struct LocalCase {
    const char* name;
    // Prepares `dir`; gives the data directory the back end is made with.
    fs::path (*make)(const fs::path& dir);
    bool available;
};

class GameAnalyticsLocal : public ::testing::TestWithParam<LocalCase> {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "sb-game-analytics-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // mutable buffer. Each case gets a directory of its own.
        _dir = ::mkdtemp(tmpl.data());
    }
    // remove_all does not follow symbolic links, so the full-device case loses its link and not
    // the device.
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_P(GameAnalyticsLocal, AFailedCheckLogsOneErrorAndSendsNothing) {
    const fs::path dataDir = GetParam().make(_dir);
    engine::LogCapture log;
    auto backend = std::make_shared<engine::LocalAnalyticsBackend>(dataDir);
    {
        // No further call starts the check. The loop polls for an error or for success up to 500
        // times at 10 ms, about five seconds.
        GameAnalytics analytics(backend);
        // The answer comes on a worker; a check stuck on a pipe is released so the test can end.
        for (int i = 0; i < 500 && log.ErrorCount() == 0 && !analytics.canUseAnalytics(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool answered = log.ErrorCount() > 0 || analytics.canUseAnalytics();
        if (!answered) {
            // Opening a pipe for writing blocks until someone opens it for reading. This open
            // supplies the reader without blocking itself, so a stuck worker can go on and Join
            // can return. The descriptor stays open until then; it is negative if the open failed.
            const int fd = ::open(backend->file().c_str(), O_RDONLY | O_NONBLOCK);
            backend->Join();
            if (fd >= 0) ::close(fd);
        }
        // Asserted only after the release above, because a failed assertion leaves the test at
        // once and would leave the worker stuck.
        ASSERT_TRUE(answered) << "the check never answered";
        backend->Join();

        EXPECT_EQ(analytics.canUseAnalytics(), GetParam().available);
        // The same three events are sent in every case. An unavailable service has to drop them
        // without logging anything, or the error count below would exceed one.
        analytics.LogEvent("Load: Level 1");
        analytics.LevelUp(2);
        analytics.BannerAd();
    }
    // The service went with its scope, so the test gives up its own reference too before the file
    // is read.
    backend.reset();
    if (GetParam().available) {
        EXPECT_EQ(log.ErrorCount(), 0);
        std::ifstream in(dataDir / "analytics.jsonl");
        std::string first;
        std::getline(in, first);
        EXPECT_NE(first.find("Load: Level 1"), std::string::npos) << first;
        return;
    }
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("Could not resolve all analytics dependencies: UnavailableMissing"));
    // Looks at the path itself and not through a link, so the directory, pipe and device cases
    // skip the size check. If a regular file was created after all, it must hold no event.
    const auto sink = fs::symlink_status(dataDir / "analytics.jsonl");
    if (fs::is_regular_file(sink)) {
        EXPECT_EQ(fs::file_size(dataDir / "analytics.jsonl"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAnalyticsLocal,
                         ::testing::Values(LocalCase{"Writable", [](const fs::path& d) { return d / "data"; },
                                                     true},
                                           LocalCase{"DataDirIsAFile",
                                                     [](const fs::path& d) {
                                                         // A regular file stands where the directory should
                                                         // be, so nothing can be created beneath it.
                                                         std::ofstream(d / "file") << "x";
                                                         return d / "file";
                                                     },
                                                     false},
                                           LocalCase{"SinkIsADirectory",
                                                     [](const fs::path& d) {
                                                         // The name of the event file is taken by a
                                                         // directory, which cannot be opened for writing.
                                                         fs::create_directories(d / "analytics.jsonl");
                                                         return d;
                                                     },
                                                     false},
                                           LocalCase{"SinkIsAPipe",
                                                     [](const fs::path& d) {
                                                         ::mkfifo((d / "analytics.jsonl").c_str(), 0600);
                                                         return d;
                                                     },
                                                     false},
                                           LocalCase{"SinkIsAFullDevice",
                                                     [](const fs::path& d) {
                                                         // This device opens normally and then fails each
                                                         // write as if the disk were full, so a check that
                                                         // only opens the file would wrongly succeed.
                                                         fs::create_symlink("/dev/full",
                                                                            d / "analytics.jsonl");
                                                         return d;
                                                     },
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
