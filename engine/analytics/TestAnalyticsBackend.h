#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsBackend.h"

namespace engine {

// A back end for tests: records events, and answers checks as the test says. With an answer set
// in advance (SetAnswer), each check is answered at once on a worker thread; otherwise checks wait
// until Answer() (or forever, when the test never answers).
class TestAnalyticsBackend : public AnalyticsBackend {
public:
    TestAnalyticsBackend() = default;
    ~TestAnalyticsBackend() override;

    void SetAnswer(bool ok, std::string status);
    // Answers every waiting check (on a worker thread each).
    void Answer(bool ok, std::string status);
    // Waits until every answered check's continuation has returned.
    void Join();

    void CheckDependenciesAsync(CheckCallback onDone) override;
    using AnalyticsBackend::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> EventNames() const;
    int checkCount() const;
    int waitingChecks() const;
    // Threads the continuations ran on, in the order they ran.
    std::vector<std::thread::id> continuationThreads() const;

private:
    void Dispatch(CheckCallback cb, bool ok, std::string status);

    mutable std::mutex _mutex;
    std::optional<std::pair<bool, std::string>> _answer;
    std::vector<CheckCallback> _waiting;
    std::vector<AnalyticsEvent> _events;
    std::vector<std::thread::id> _continuationThreads;
    std::vector<std::thread> _threads;
    int _checks = 0;
};

}  // namespace engine
