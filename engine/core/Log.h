#pragma once
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Process-wide log. Safe to call from any thread; sinks are called under the log's lock.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Whether a line of this level reaches the console or a sink; a caller that builds its line
    // every frame asks first and skips the formatting when nobody reads it.
    static bool IsRead(LogLevel level);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output can be silenced (benchmarks, noisy tests); sinks still receive everything.
    static void SetConsoleEnabled(bool enabled);
    // Lines below this level stay off the console (a windowed game keeps the terminal for
    // warnings and errors); sinks still receive everything.
    static void SetConsoleLevel(LogLevel lowest);
    static LogLevel consoleLevel();
    // The words a line of this level starts with on the console and in the log file.
    static const char* Prefix(LogLevel level);
};

// The whole log of a run in one file, replaced when it is opened; every line is flushed as it is
// written, so the file holds what led to a crash.
class LogFile {
public:
    // Nothing is written when the file cannot be made; `isOpen` says so.
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return _file != nullptr; }

private:
    std::FILE* _file = nullptr;
    int _sink = 0;
};

// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    int _sink;
};

}  // namespace engine
