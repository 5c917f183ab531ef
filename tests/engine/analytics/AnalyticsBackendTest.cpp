#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/analytics/LocalAnalyticsBackend.h"
#include "engine/analytics/TestAnalyticsBackend.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Answer {
    std::atomic<int> calls{0};
    std::atomic<bool> ok{false};
    std::string status;  // written before `calls`, read after Join
    std::thread::id thread;
};

AnalyticsBackend::CheckCallback Record(Answer& a) {
    return [&a](bool ok, std::string status) {
        a.ok = ok;
        a.status = std::move(status);
        a.thread = std::this_thread::get_id();
        ++a.calls;
    };
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sb-analytics-XXXXXX").string();
        _path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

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
        EXPECT_NE(a.thread, std::this_thread::get_id());
        EXPECT_EQ(backend.continuationThreads(), std::vector<std::thread::id>{a.thread});
    }
}

TEST(TestAnalyticsBackend, WithoutAnAnswerTheCheckWaitsForTheTest) {
    TestAnalyticsBackend backend;
    Answer a;
    backend.CheckDependenciesAsync(Record(a));
    backend.Join();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(backend.waitingChecks(), 1);

    backend.Answer(false, "UnavailableMissing");
    backend.Join();
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, "UnavailableMissing");
    EXPECT_EQ(backend.waitingChecks(), 0);
    EXPECT_EQ(backend.checkCount(), 1);
}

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
    EXPECT_EQ(std::get<std::string>(events[1].parameters.at(0).value), "Banner_Ad");
    EXPECT_EQ(std::get<std::int64_t>(events[2].parameters.at(0).value), 3);
}

TEST(LocalAnalyticsBackend, ChecksOnAWorkerAndWritesEventsAsJsonLines) {
    TempDir dir;
    {
        LocalAnalyticsBackend backend(dir.path() / "data");
        Answer a;
        backend.CheckDependenciesAsync(Record(a));
        backend.Join();
        EXPECT_EQ(a.calls, 1);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.status, AnalyticsBackend::kStatusAvailable);
        EXPECT_NE(a.thread, std::this_thread::get_id());

        backend.LogEvent("Start: Wave: 1");
        backend.LogEvent(AnalyticsBackend::kEventLevelUp,
                         {{AnalyticsBackend::kParameterLevel, std::int64_t{1} << 40}, {"note", std::string("\"q\"\n")}});
        // Flushed per line: readable while the back end is still open.
        EXPECT_EQ(Lines(backend.file()).size(), 2u);
    }
    {
        LocalAnalyticsBackend again(dir.path() / "data");
        again.LogEvent("End: Wave: 1");
    }
    auto lines = Lines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Start: Wave: 1");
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
        for (auto& t : threads) t.join();
    }
    auto lines = Lines(dir.path() / "analytics.jsonl");  // throws on a torn line
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (auto& l : lines) {
        int t = l["params"]["thread"];
        EXPECT_EQ(l["params"]["i"], next[t]++);  // each thread's events in its own order
    }
}

TEST(LocalAnalyticsBackend, AnUnwritableDirectoryFailsTheCheckOnceAndDropsEvents) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    LocalAnalyticsBackend backend(dir.path() / "file");
    LogCapture log;
    Answer a;
    backend.CheckDependenciesAsync(Record(a));
    backend.Join();
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, LocalAnalyticsBackend::kStatusUnavailable);
    backend.LogEvent("dropped");
    backend.LogEvent("dropped", {{"n", std::int64_t{1}}});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("analytics.jsonl"));
}
