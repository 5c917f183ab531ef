/*
 * Drives two analytics back ends through the same interface: a check that answers by callback from
 * a worker thread, and event logging. The first back end answers as the test tells it to and keeps
 * its events in memory; the second writes one JSON object per line to a file, which the tests read
 * back. A test starts a check, joins the worker and only then reads the recorded answer. The later
 * tests put obstacles in the file's way, such as a pipe, a size limit or a half-written last line,
 * and expect whole lines or nothing, with little logging.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/analytics/LocalAnalyticsBackend.h"
#include "engine/analytics/TestAnalyticsBackend.h"
#include "engine/core/Log.h"
#include "tests/support/FileSizeLimit.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds what a check's callback delivered. The callback keeps a reference to it, so it must
// outlive any callback that can still run, either by being declared outside the back end's scope
// or by a Join before it goes.
struct Answer {
    std::atomic<int> calls{0};
    std::atomic<bool> ok{false};
    std::string status;  // written before `calls`, read after Join
    // Stays the default id, which belongs to no thread, until the callback runs.
    std::thread::id thread;
};

AnalyticsBackend::CheckCallback Record(Answer& a) {
    return [&a](bool ok, std::string status) {
        a.ok = ok;
        a.status = std::move(status);
        a.thread = std::this_thread::get_id();
        // Raised last, so a loop that polls `calls` sees it change only after the other fields are
        // written.
        ++a.calls;
    };
}

// Owns a fresh directory and removes it with its contents. The file tests declare it before the
// back end, so the back end is destroyed first and has let go of its file when the directory is
// removed.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sb-analytics-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        _path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Parses the file line by line. A torn line makes parse throw and so fails the test, a missing
// file gives an empty list, and a last line without its newline is still accepted.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST(TestAnalyticsBackend, APresetAnswerArrivesOnAWorkerThreadNotInsideTheCall) {
    for (bool ok : {true, false}) {
        TestAnalyticsBackend backend;
        backend.SetAnswer(ok, ok ? "Available" : "UnavailableOther");
        Answer a;
        backend.CheckDependenciesAsync(Record(a));
        backend.Join();
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.ok, ok);
        EXPECT_EQ(a.status, ok ? "Available" : "UnavailableOther");
        // The test's thread is still alive, so its id cannot have been reused by the worker: a
        // different id proves that the callback did not run inside the call.
        EXPECT_NE(a.thread, std::this_thread::get_id());
        EXPECT_EQ(backend.continuationThreads(), std::vector<std::thread::id>{a.thread});
    }
}

TEST(TestAnalyticsBackend, WithoutAnAnswerTheCheckWaitsForTheTest) {
    TestAnalyticsBackend backend;
    Answer a;
    backend.CheckDependenciesAsync(Record(a));
    // Has to return although the check is unanswered; a Join that waited for the answer would hang
    // here, since the answer comes from this same thread further down.
    backend.Join();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(backend.waitingChecks(), 1);

    backend.Answer(false, "UnavailableMissing");
    backend.Join();
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, "UnavailableMissing");
    EXPECT_EQ(backend.waitingChecks(), 0);
    // Answering lowers the number of waiting checks but not the number of checks asked for.
    EXPECT_EQ(backend.checkCount(), 1);
}

// The answer lives outside the block, so it can be read after the destructor has run. Destroying
// the back end neither blocks on the waiting check nor calls its callback.
TEST(TestAnalyticsBackend, ANeverAnsweredCheckDoesNotHoldUpShutdown) {
    Answer a;
    {
        TestAnalyticsBackend backend;
        backend.CheckDependenciesAsync(Record(a));
    }
    EXPECT_EQ(a.calls, 0);
}

TEST(TestAnalyticsBackend, ShutdownWaitsForARunningContinuation) {
    std::atomic<bool> finished{false};
    {
        TestAnalyticsBackend backend;
        backend.SetAnswer(true, "Available");
        backend.CheckDependenciesAsync([&](bool, std::string) {
            // Long enough that a destructor which did not wait would almost surely return first
            // and leave `finished` false.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

TEST(TestAnalyticsBackend, RecordsEventsWithTheirParameters) {
    TestAnalyticsBackend backend;
    backend.LogEvent("Load: Level 1");
    backend.LogEvent(AnalyticsBackend::kEventAdImpression, {{"Ad_Type", std::string("Banner_Ad")}});
    backend.LogEvent(AnalyticsBackend::kEventLevelUp, {{AnalyticsBackend::kParameterLevel, std::int64_t{3}}});
    auto events = backend.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(backend.EventNames(), (std::vector<std::string>{"Load: Level 1", "ad_impression", "level_up"}));
    EXPECT_TRUE(events[0].parameters.empty());
    // std::get throws when the parameter holds another type, so these lines check the stored type
    // as well as the value.
    EXPECT_EQ(std::get<std::string>(events[1].parameters.at(0).value), "Banner_Ad");
    EXPECT_EQ(std::get<std::int64_t>(events[2].parameters.at(0).value), 3);
}

TEST(LocalAnalyticsBackend, ChecksOnAWorkerAndWritesEventsAsJsonLines) {
    TempDir dir;
    {
        // The "data" directory does not exist yet; the back end has to create it.
        LocalAnalyticsBackend backend(dir.path() / "data");
        Answer a;
        backend.CheckDependenciesAsync(Record(a));
        backend.Join();
        EXPECT_EQ(a.calls, 1);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.status, AnalyticsBackend::kStatusAvailable);
        EXPECT_NE(a.thread, std::this_thread::get_id());

        backend.LogEvent("Start: Wave: 1");
        // 1 << 40 does not fit in 32 bits, so a narrowed number would show. The quotes and the
        // newline must be escaped, or the text would end its JSON string early and split the line
        // in two.
        backend.LogEvent(AnalyticsBackend::kEventLevelUp, {{AnalyticsBackend::kParameterLevel, std::int64_t{1} << 40},
                                                           {"note", std::string("\"q\"\n")}});
        // Flushed per line: readable while the back end is still open.
        EXPECT_EQ(Lines(backend.file()).size(), 2u);
    }
    {
        // Opening the same directory again must append: two lines from the first back end and one
        // from this one make three.
        LocalAnalyticsBackend again(dir.path() / "data");
        again.LogEvent("End: Wave: 1");
    }
    auto lines = Lines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Start: Wave: 1");
    // An event without parameters still gets an empty object. A missing key would read as null
    // here and fail the comparison.
    EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
    EXPECT_TRUE(lines[0]["time_ms"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["level"], std::int64_t{1} << 40);
    EXPECT_TRUE(lines[1]["params"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["note"], "\"q\"\n");
    EXPECT_EQ(lines[2]["event"], "End: Wave: 1");
}

TEST(LocalAnalyticsBackend, EventsFromManyThreadsStayWholeLines) {
    TempDir dir;
    constexpr int kThreads = 4, kEach = 200;
    {
        LocalAnalyticsBackend backend(dir.path());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i)
                    backend.LogEvent("e", {{"thread", std::int64_t{t}}, {"i", std::int64_t{i}}});
            });
        // Joined inside the block, so no thread can still be logging when the back end is
        // destroyed.
        for (auto& t : threads) t.join();
    }
    auto lines = Lines(dir.path() / "analytics.jsonl");  // throws on a torn line
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    // Holds the next `i` expected from each thread. Threads may interleave freely: 0:0, 2:0, 0:1
    // passes, but 0:1 ahead of 0:0 fails.
    std::vector<int> next(kThreads, 0);
    for (auto& l : lines) {
        int t = l["params"]["thread"];
        EXPECT_EQ(l["params"]["i"], next[t]++);  // each thread's events in its own order
    }
}

TEST(LocalAnalyticsBackend, AnUnwritableDirectoryFailsTheCheckQuietlyAndDropsEvents) {
    // The check's answer is the report: whoever asked logs it, so the back end adds no error.
    TempDir dir;
    // A regular file stands where the directory should be. Unlike permission bits, this also stops
    // a test run as root.
    std::ofstream(dir.path() / "file") << "x";
    LocalAnalyticsBackend backend(dir.path() / "file");
    // Capture starts after construction, so the single warning counted below comes from the check
    // or the events, and the two dropped events do not repeat it.
    LogCapture log;
    Answer a;
    backend.CheckDependenciesAsync(Record(a));
    backend.Join();
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, LocalAnalyticsBackend::kStatusUnavailable);
    backend.LogEvent("dropped");
    backend.LogEvent("dropped", {{"n", std::int64_t{1}}});
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count("analytics.jsonl"), 1);  // one warning with the reason
}

// One obstacle to place at the log file's path. `make` runs before the back end exists, so the
// first open already meets it; `name` becomes part of the test's name and may hold only letters,
// digits and underscores.
struct SpecialSinkCase {
    const char* name;
    void (*make)(const fs::path& file);
};

class LocalAnalyticsSpecialSink : public ::testing::TestWithParam<SpecialSinkCase> {};

// A pipe without a reader would block the open for good (and the shutdown that joins the worker);
// a device would swallow events or fail every write.
TEST_P(LocalAnalyticsSpecialSink, FailsTheCheckAtOnceAndWritesNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    GetParam().make(file);
    LogCapture log;
    Answer a;
    // Held by pointer so that reset() can run the destructor before the errors are counted.
    auto backend = std::make_unique<LocalAnalyticsBackend>(dir.path());
    backend->CheckDependenciesAsync(Record(a));
    // Polls for about five seconds at most instead of joining, because Join would hang along with
    // a blocked open.
    for (int i = 0; i < 500 && a.calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Kept before the rescue below, which lets the callback run and would hide that the check was
    // stuck.
    const bool blocked = a.calls == 0;
    if (blocked) {
        // Let the stuck open go, so the test can end.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
        // The read end stays open until the worker is done, since writing to a pipe that has lost
        // its reader raises SIGPIPE.
        backend->Join();
        if (fd >= 0) ::close(fd);
    }
    // Comes after the rescue: a failed ASSERT leaves the function, and the back end's destructor
    // would otherwise wait on the stuck worker.
    ASSERT_FALSE(blocked) << "the check waited on " << GetParam().name;
    backend->Join();
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, LocalAnalyticsBackend::kStatusUnavailable);
    backend->LogEvent("dropped");
    backend.reset();
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAnalyticsSpecialSink,
    ::testing::Values(SpecialSinkCase{"Pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
                      SpecialSinkCase{"SymlinkToAFullDevice",
                                      [](const fs::path& f) { fs::create_symlink("/dev/full", f); }},
                      SpecialSinkCase{"Directory", [](const fs::path& f) { fs::create_directory(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

using testsupport::FileSizeLimit;

// Returns the bytes as they are, including an unfinished last line; a missing file gives an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(LocalAnalyticsBackend, AShortWriteIsCutBackToTheLastWholeLineAndLoggedOnce) {
    TempDir dir;
    LocalAnalyticsBackend backend(dir.path());
    backend.LogEvent("Start: Wave: 1");
    const auto whole = fs::file_size(backend.file());
    LogCapture log;
    {
        // Room for part of the next line only.
        FileSizeLimit limit(whole + 10);
        ASSERT_TRUE(limit.ok());
        backend.LogEvent("End: Wave: 1");
        // The bytes of the new line that still fitted are gone again, so the size is exactly that
        // of the first line.
        EXPECT_EQ(fs::file_size(backend.file()), whole);
        backend.LogEvent("Start: Wave: 2");
        backend.LogEvent("End: Wave: 2");
        EXPECT_EQ(fs::file_size(backend.file()), whole);
    }
    // Three events failed under the limit, yet only the first failure is logged.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("analytics.jsonl"));

    // Once there is room again, events are whole lines after the whole ones.
    backend.LogEvent("Start: Wave: 3");
    const std::string text = ReadAll(backend.file());
    ASSERT_FALSE(text.empty());
    // Checked apart from Lines, which would accept a last line without its newline.
    EXPECT_EQ(text.back(), '\n');
    auto lines = Lines(backend.file());  // throws on a torn line
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Start: Wave: 1");
    EXPECT_EQ(lines[1]["event"], "Start: Wave: 3");
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(LocalAnalyticsBackend, ATornLineLeftByAnEarlierRunIsCutOffWhenTheFileOpens) {
    // `before` is the file as the earlier run left it, `kept` the part that must survive:
    // everything up to and including the last newline. In the first case 14 bytes stay and the 11
    // after them go; with no newline at all, nothing stays.
    struct Case {
        std::string before;
        std::string kept;
    } cases[] = {
        {"{\"event\":\"a\"}\n{\"event\":\"b", "{\"event\":\"a\"}\n"},
        {"{\"event\":\"a\"}\n", "{\"event\":\"a\"}\n"},
        {"{\"ev", ""},
        // Longer than one read back from the end.
        {"{\"event\":\"a\"}\n" + std::string(10000, 'x'), "{\"event\":\"a\"}\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::ofstream(dir.path() / "analytics.jsonl", std::ios::binary) << c.before;
        {
            LocalAnalyticsBackend backend(dir.path());
            backend.LogEvent("next");
        }
        const std::string text = ReadAll(dir.path() / "analytics.jsonl");
        // Stops here if the file is too short, because substr throws when it starts beyond the
        // end.
        ASSERT_GE(text.size(), c.kept.size()) << c.before.substr(0, 40);
        EXPECT_EQ(text.substr(0, c.kept.size()), c.kept) << c.before.substr(0, 40);
        // The whole remainder must parse as one JSON value, so leftovers of the torn line would
        // throw; the closing newline counts as white space.
        EXPECT_EQ(nlohmann::json::parse(text.substr(c.kept.size()))["event"], "next") << c.before.substr(0, 40);
    }
}
