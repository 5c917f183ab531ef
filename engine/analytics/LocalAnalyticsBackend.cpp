#include "engine/analytics/LocalAnalyticsBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The length of the file up to and including its last line break: what is left once a torn last
// line is cut off.
off_t CompleteLength(int fd, off_t size) {
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - start), start);
        if (n <= 0) return size;  // cannot tell: leave the file as it is
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

LocalAnalyticsBackend::LocalAnalyticsBackend(std::filesystem::path directory)
    : _directory(std::move(directory)) {}

LocalAnalyticsBackend::~LocalAnalyticsBackend() {
    Join();
    std::lock_guard lock(_mutex);
    if (_fd >= 0) ::close(_fd);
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
    if (_fd >= 0) return true;
    if (_openFailed) return false;
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    // Non-blocking, so a pipe without a reader fails at once instead of holding the worker (and
    // the shutdown that joins it) for good. Read access is for finding the last whole line.
    const int fd =
        ::open(file().c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    std::string why;
    struct stat st {};
    if (fd < 0)
        why = std::strerror(errno);
    else if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "not a regular file";
    if (!why.empty()) {
        if (fd >= 0) ::close(fd);
        // Said once, as a warning: whoever asked for the check reports its answer.
        _openFailed = true;
        Log::Warning("Cannot open analytics file " + file().string() + ": " + why);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const off_t complete = CompleteLength(fd, st.st_size);
    if (complete < st.st_size && ::ftruncate(fd, complete) == 0)
        Log::Warning("Analytics file " + file().string() + ": cut off a torn last line of " +
                     std::to_string(st.st_size - complete) + " bytes");
    _fd = fd;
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

void LocalAnalyticsBackend::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    nlohmann::json line = {{"event", name}, {"params", params}, {"time_ms", now}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(_mutex);
    if (!OpenLocked()) return;
    WriteLineLocked(text);
}

void LocalAnalyticsBackend::WriteLineLocked(const std::string& line) {
    // Where the file ends now is the end of its last whole line; a write that stops short is cut
    // back to it, so a reader never meets half an event.
    struct stat st {};
    const off_t before = ::fstat(_fd, &st) == 0 ? st.st_size : -1;
    std::size_t written = 0;
    int error = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(_fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (written == line.size()) return;

    const bool cut = written == 0 || (before >= 0 && ::ftruncate(_fd, before) == 0);
    if (_writeFailureLogged) return;
    _writeFailureLogged = true;
    Log::Error("Cannot write to analytics file " + file().string() + ": " + std::strerror(error) +
               (cut ? "; the event is dropped" : "; the file may end in a torn line") +
               " (later failures are not reported)");
}

}  // namespace engine
