#pragma once
// What every fuzz target shares: a quiet log and a private scratch directory for the files the
// code under test reads and writes.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

// A memory-backed file system when there is one: the store syncs every write, and a disk would
// make that the fuzzer's whole cost.
inline std::filesystem::path ScratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Made once per process (each fuzzing job is its own process) and removed at exit. Kept on the
// heap so that the exit handler never sees it destroyed.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path* dir = [] {
        std::string tmpl = (ScratchBase() / "sb-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror("sb-fuzz: cannot make a scratch directory");
            std::abort();
        }
        auto* made = new std::filesystem::path(tmpl);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return made;
    }();
    return *dir;
}

// Empties `dir` (under the scratch directory) and makes it again.
inline void Fresh(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void Quiet() {
    engine::Log::SetConsoleEnabled(false);
}

// A property the code under test promises was broken: reported like any other crash.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "sb-fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
