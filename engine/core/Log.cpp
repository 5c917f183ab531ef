/*
 * Lines from any thread pass a lock-free level check, then go under one mutex to the console and
 * to each registered sink. LogFile and LogCapture are such sinks: they register when constructed
 * and unregister before their file or entries go away. Every change to sinks or console settings
 * must call Update() under the lock, or the level check goes stale.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    // The lowest level anyone reads (kNobody when nobody does), read without the lock so that a
    // line nobody reads costs a load and a compare.
    std::atomic<int> lowestRead{0};

    static constexpr int kNobody = 3;
    void Update() {  // under the lock
        // With no sinks and the console at Warning this is 1, so Info (0) is skipped. One sink
        // brings it to 0, and kNobody (3) lies above Error (2).
        const int lowest = !sinks.empty() ? 0 : console ? static_cast<int>(consoleLevel) : kNobody;
        lowestRead.store(lowest, std::memory_order_relaxed);
    }
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

bool Log::IsRead(LogLevel level) {
    return static_cast<int>(level) >= State().lowestRead.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (!IsRead(level)) return;
    LogEntry entry{level, std::string(text)};
    // Held while the sinks run, and not recursive: a sink that logs a line or adds or removes a
    // sink would deadlock.
    std::lock_guard lock(s.mutex);
    // Checked again because a sink may have let a line through that the console does not want.
    if (s.console && level >= s.consoleLevel) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%s\n", Prefix(level), entry.text.c_str());
        std::fflush(out);
    }
    for (auto& [id, sink] : s.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing an old id cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    s.Update();
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    // Waits for a Write in progress, so once this returns the removed sink is no longer called.
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
    s.Update();
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
    s.Update();
}

void Log::SetConsoleLevel(LogLevel lowest) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = lowest;
    s.Update();
}

LogLevel Log::consoleLevel() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.consoleLevel;
}

const char* Log::Prefix(LogLevel level) {
    return level == LogLevel::Error ? "Error: " : level == LogLevel::Warning ? "Warning: " : "";
}

LogFile::LogFile(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
    if (!_file) return;
    std::FILE* file = _file;
    // Captures the FILE pointer by value, so the sink depends on the open file and not on this
    // object.
    _sink = Log::AddSink([file](const LogEntry& e) {
        std::fprintf(file, "%s%s\n", Log::Prefix(e.level), e.text.c_str());
        std::fflush(file);
    });
}

LogFile::~LogFile() {
    if (!_file) return;
    // Unregister before closing, or another thread could write to a closed file.
    Log::RemoveSink(_sink);
    std::fclose(_file);
}

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsError(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts entries, not occurrences: a line holding the text twice adds 1. An empty text matches
// every entry.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::ErrorCount() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries)
        if (e.level == LogLevel::Error) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
