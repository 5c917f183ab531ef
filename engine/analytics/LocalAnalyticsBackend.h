#pragma once
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsBackend.h"

namespace engine {

// Writes events as JSON lines ({"event":..., "params":{...}, "time_ms":...}) to
// `<dir>/analytics.jsonl`, appending each line with one write. Safe to call from any thread.
// Its check answers "Available" when the file can be opened for appending and is a regular file
// (a pipe or a device in its place is refused without waiting on it); a failed check is not
// logged here, since the caller reports the answer. The file never keeps a torn line: one left by
// an earlier run is cut off when the file is opened, and a line that cannot be written whole (a
// full disk) is cut back at once; that failure is logged once for the back end's life.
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
    void WriteLineLocked(const std::string& line);

    std::filesystem::path _directory;
    std::mutex _mutex;
    int _fd = -1;
    bool _openFailed = false;
    bool _writeFailureLogged = false;
    std::mutex _threadsMutex;
    std::vector<std::thread> _threads;
};

}  // namespace engine
