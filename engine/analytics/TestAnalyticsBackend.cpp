/*
 * Records events and check counts under one mutex and runs check callbacks on worker threads. A
 * check either finds a preset answer and goes straight to Dispatch, or is parked until Answer
 * hands it there. Join collects the workers, so call it before reading what callbacks did.
 */
#include "engine/analytics/TestAnalyticsBackend.h"

namespace engine {

TestAnalyticsBackend::~TestAnalyticsBackend() { Join(); }

void TestAnalyticsBackend::Join() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        threads.swap(_threads);
    }
    // Joined outside the lock, because each worker takes the same mutex before it can finish.
    for (auto& t : threads) t.join();
}

void TestAnalyticsBackend::SetAnswer(bool ok, std::string status) {
    std::lock_guard lock(_mutex);
    _answer = std::make_pair(ok, std::move(status));
}

void TestAnalyticsBackend::Answer(bool ok, std::string status) {
    std::vector<CheckCallback> waiting;
    {
        std::lock_guard lock(_mutex);
        // Only the checks parked so far are answered; nothing is stored, so a later check waits
        // again unless SetAnswer was called.
        waiting.swap(_waiting);
    }
    for (auto& cb : waiting) Dispatch(std::move(cb), ok, status);
}

void TestAnalyticsBackend::CheckDependenciesAsync(CheckCallback onDone) {
    std::optional<std::pair<bool, std::string>> answer;
    {
        std::lock_guard lock(_mutex);
        ++_checks;
        // Copied so that the lock is released before Dispatch, which locks the same non-recursive
        // mutex.
        answer = _answer;
        if (!answer) {
            _waiting.push_back(std::move(onDone));
            return;
        }
    }
    Dispatch(std::move(onDone), answer->first, answer->second);
}

void TestAnalyticsBackend::Dispatch(CheckCallback cb, bool ok, std::string status) {
    std::lock_guard lock(_mutex);
    _threads.emplace_back([this, cb = std::move(cb), ok, status = std::move(status)] {
        {
            std::lock_guard inner(_mutex);
            _continuationThreads.push_back(std::this_thread::get_id());
        }
        // Called without the lock, so a callback may log events or start another check.
        if (cb) cb(ok, status);
    });
}

void TestAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(_mutex);
    _events.push_back({name, parameters});
}

std::vector<AnalyticsEvent> TestAnalyticsBackend::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<std::string> TestAnalyticsBackend::EventNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _events) out.push_back(e.name);
    return out;
}

int TestAnalyticsBackend::checkCount() const {
    std::lock_guard lock(_mutex);
    return _checks;
}

int TestAnalyticsBackend::waitingChecks() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_waiting.size());
}

std::vector<std::thread::id> TestAnalyticsBackend::continuationThreads() const {
    std::lock_guard lock(_mutex);
    return _continuationThreads;
}

}  // namespace engine
