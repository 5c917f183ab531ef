#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsBackend.h"

namespace engine {

// Writes events as JSON lines ({"event":..., "params":{...}, "time_ms":...}) to
// `<dir>/analytics.jsonl`, appending and flushing each line. Safe to call from any thread.
// Its check answers "Available" when the file can be opened for appending.
class LocalAnalyticsBackend : public AnalyticsBackend {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kStatusUnavailable = "UnavailableMissing";

    explicit LocalAnalyticsBackend(std::filesystem::path directory);
    ~LocalAnalyticsBackend() override;

    void CheckDependenciesAsync(CheckCallback onDone) override;
    using AnalyticsBackend::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::filesystem::path file() const { return _directory / kFileName; }
    // Waits for the checks started so far.
    void Join();

private:
    bool OpenLocked();

    std::filesystem::path _directory;
    std::mutex _mutex;
    std::FILE* _file = nullptr;
    bool _openFailed = false;
    std::mutex _threadsMutex;
    std::vector<std::thread> _threads;
};

}  // namespace engine
