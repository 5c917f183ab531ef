#include "engine/analytics/LocalAnalyticsBackend.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

LocalAnalyticsBackend::LocalAnalyticsBackend(std::filesystem::path directory) : _directory(std::move(directory)) {}

LocalAnalyticsBackend::~LocalAnalyticsBackend() {
    Join();
    std::lock_guard lock(_mutex);
    if (_file) std::fclose(_file);
}

void LocalAnalyticsBackend::Join() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_threadsMutex);
        threads.swap(_threads);
    }
    for (auto& t : threads) t.join();
}

bool LocalAnalyticsBackend::OpenLocked() {
    if (_file) return true;
    if (_openFailed) return false;
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    _file = std::fopen(file().c_str(), "ab");
    if (!_file) {
        // Said once: a missing sink is not worth a line per event.
        _openFailed = true;
        Log::Error("Cannot open analytics file " + file().string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void LocalAnalyticsBackend::CheckDependenciesAsync(CheckCallback onDone) {
    std::lock_guard lock(_threadsMutex);
    _threads.emplace_back([this, onDone = std::move(onDone)] {
        bool ok;
        {
            std::lock_guard fileLock(_mutex);
            ok = OpenLocked();
        }
        if (onDone) onDone(ok, ok ? kStatusAvailable : kStatusUnavailable);
    });
}

void LocalAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    nlohmann::json line = {{"event", name}, {"params", params}, {"time_ms", now}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(_mutex);
    if (!OpenLocked()) return;
    std::fwrite(text.data(), 1, text.size(), _file);
    std::fflush(_file);
}

}  // namespace engine
