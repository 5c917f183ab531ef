// The log's console threshold and the log file a windowed run keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempDir.h"

using namespace engine;

namespace {

// The file test compares the whole text these lines produce, so their order and wording must match
// its expected string.
void WriteOneOfEach() {
    Log::Info("an info line");
    Log::Warning("a warning line");
    Log::Error("an error line");
}

}  // namespace

TEST(Log, TheConsoleShowsOnlyLinesAtItsLevelWhileSinksGetEverything) {
    struct Case {
        LogLevel lowest;
        bool info, warning, error;
    };
    const Case cases[] = {
        {LogLevel::Info, true, true, true},
        {LogLevel::Warning, false, true, true},
        {LogLevel::Error, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lowest));
        LogCapture log;
        Log::SetConsoleLevel(c.lowest);
        // Info lines are expected on stdout, warnings and errors on stderr, so both are captured.
        // Each capture ends before the checks run, which keeps a failure message out of the
        // captured text.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        WriteOneOfEach();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        Log::SetConsoleLevel(LogLevel::Info);
        EXPECT_EQ(out.find("an info line") != std::string::npos, c.info) << out;
        EXPECT_EQ(err.find("Warning: a warning line") != std::string::npos, c.warning) << err;
        EXPECT_EQ(err.find("Error: an error line") != std::string::npos, c.error) << err;
        // The count is 3 in every row: even at LogLevel::Error, where the console shows one line,
        // the sink still receives all of them.
        EXPECT_EQ(log.Entries().size(), 3u);
    }
    EXPECT_EQ(Log::consoleLevel(), LogLevel::Info);
}

// A line nobody reads is dropped before it is copied, and its caller may skip building it.
TEST(Log, ALineIsReadWhenTheConsoleShowsItsLevelOrAnySinkListens) {
    struct Case {
        const char* what;
        bool console;
        LogLevel lowest;
        bool sink;
        bool info, warning, error;
    };
    const Case cases[] = {
        {"console at info", true, LogLevel::Info, false, true, true, true},
        {"console at warning", true, LogLevel::Warning, false, false, true, true},
        {"console off", false, LogLevel::Info, false, false, false, false},
        {"console off, a sink", false, LogLevel::Info, true, true, true, true},
        {"console at error, a sink", true, LogLevel::Error, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::SetConsoleEnabled(c.console);
        Log::SetConsoleLevel(c.lowest);
        // A LogCapture counts as a sink for as long as it exists, so the optional creates one just
        // for the rows that ask for it.
        std::optional<LogCapture> sink;
        if (c.sink) sink.emplace();
        EXPECT_EQ(Log::IsRead(LogLevel::Info), c.info);
        EXPECT_EQ(Log::IsRead(LogLevel::Warning), c.warning);
        EXPECT_EQ(Log::IsRead(LogLevel::Error), c.error);
        // The sink has to go before the next row, or a row without one would still find its lines
        // being read.
        sink.reset();
        // The console switch and level are shared by the whole process. The "console off" row
        // would otherwise leave later tests without console output.
        Log::SetConsoleEnabled(true);
        Log::SetConsoleLevel(LogLevel::Info);
    }
    EXPECT_TRUE(Log::IsRead(LogLevel::Info));
}

TEST(LogFile, HoldsEveryLineOfItsRunAndIsReplacedAtTheNext) {
    TempDir dir;
    const auto path = dir.path() / "survivor-bus.log";
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // LogFile opens the same path. The exact comparison below would fail if the file were appended
    // to.
    std::ofstream(path) << "a line of the last run\n";
    Log::SetConsoleLevel(LogLevel::Error);  // the file does not depend on what the console shows
    {
        // The inner scope ends the LogFile's life, and with it the writing: the line logged
        // afterwards must not show up in the file.
        LogFile file(path.string());
        ASSERT_TRUE(file.isOpen());
        WriteOneOfEach();
        // Flushed line by line: a crash leaves what led to it.
        EXPECT_EQ(TempDir::Read(path), "an info line\nWarning: a warning line\nError: an error line\n");
    }
    Log::SetConsoleLevel(LogLevel::Info);
    Log::Info("after the file closed");
    EXPECT_EQ(TempDir::Read(path), "an info line\nWarning: a warning line\nError: an error line\n");
}

TEST(LogFile, AFileThatCannotBeMadeWritesNothingAndSaysSo) {
    // The parent folder does not exist, so the open fails. The constructor still returns normally,
    // isOpen() reports the failure, and later logging carries on.
    LogFile file("/nonexistent-folder/survivor-bus.log");
    EXPECT_FALSE(file.isOpen());
    Log::Info("goes nowhere, breaks nothing");
}
