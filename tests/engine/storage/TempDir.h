/*
 * Gives storage tests a scratch directory that lives as long as its TempDir object, plus helpers
 * that write and read whole files in binary mode.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh directory under the system temp dir, removed with its contents afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sb-storage-XXXXXX").string();
        _path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports filesystem failures through ec instead of throwing,
        // which from a destructor would end the process.
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream closes at the semicolon, so a following Read sees the text.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path _path;
};
