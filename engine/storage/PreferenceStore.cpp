#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes `text` to `target` so that readers see either the old file or the whole new one.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
    std::string tmpl =
        (target.parent_path() / (target.filename().string() + PreferenceStore::kTemporaryInfix + "XXXXXX"))
            .string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        Log::Error("Cannot save preferences to " + target.string() + ": " + ErrnoText());
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        Log::Error("Cannot save preferences to " + target.string() + ": " + ErrnoText());
        ::close(fd);
        ::unlink(tmpl.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    std::string why = ok ? std::string() : ErrnoText();
    ok = std::fclose(f) == 0 && ok;
    if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Log::Error("Cannot save preferences to " + target.string() + ": " +
                   (why.empty() ? ErrnoText() : why));
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory) : _directory(std::move(directory)) {
    RemoveStaleTemporaries();
    Read();
}

void PreferenceStore::RemoveStaleTemporaries() {
    // A save that died between creating its temporary file and renaming it leaves the file behind;
    // it never held the only copy of anything, since the old file stays in place until the rename.
    std::error_code ec;
    const std::string prefix = std::string(kFileName) + kTemporaryInfix;
    for (auto it = std::filesystem::directory_iterator(_directory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code typeEc;
        const auto type = it->symlink_status(typeEc).type();
        if (typeEc || type == std::filesystem::file_type::directory) continue;
        if (::unlink(it->path().c_str()) == 0)
            Log::Warning("Removed " + it->path().string() + ", left by a save that did not finish");
    }
}

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "an unusual file";
}

// The file's text, or nothing. Nothing with `problem` empty means there is no file; with a problem
// the file is unusable and was not (or not wholly) read. The type is checked before the file is
// opened, so a pipe or a device in its place (or behind a symlink) is never read or waited on.
std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::size_t maxBytes,
                                       std::string& problem) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) problem = "cannot be examined (" + ErrnoText() + ")";
        return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) {
            // A dangling link holds nothing; the next save replaces the link itself.
            if (errno != ENOENT) problem = "is a symbolic link that cannot be followed (" + ErrnoText() + ")";
            return std::nullopt;
        }
        if (!S_ISREG(st.st_mode)) {
            problem = "is a symbolic link to " + KindOf(st.st_mode);
            return std::nullopt;
        }
    }
    const auto tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (!S_ISREG(st.st_mode)) {
        problem = "is " + KindOf(st.st_mode) + ", not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        problem = tooLarge;
        return std::nullopt;
    }
    // Non-blocking and checked again once open: the file may have been swapped since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) problem = "cannot be opened (" + ErrnoText() + ")";
        return std::nullopt;
    }
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
    } else {
        // Up to one byte past the bound, so a file that grows while it is read is caught too.
        char buffer[64 * 1024];
        while (text.size() <= maxBytes) {
            const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
            const ssize_t n = ::read(fd, buffer, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "cannot be read (" + ErrnoText() + ")";
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (problem.empty() && text.size() > maxBytes) problem = tooLarge;
    }
    ::close(fd);
    if (!problem.empty()) return std::nullopt;
    return text;
}

// Keeps the file (moved or copied, as `place` does it) under the first free "<path>.bad",
// "<path>.bad.1", ... so an earlier copy is never replaced. `place` tries one name and gives 0,
// EEXIST when the name is taken, or another errno value. Gives the name used, or nothing with
// `error` set.
template <class Place>
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string& error, Place place) {
    constexpr int kMaxCopies = 10000;
    for (int n = 0; n < kMaxCopies; ++n) {
        auto aside = path;
        aside += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        const int result = place(aside);
        if (result == 0) return aside;
        if (result == EEXIST) continue;
        errno = result;
        error = ErrnoText();
        return std::nullopt;
    }
    error = "too many kept copies already";
    return std::nullopt;
}

int RenameAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: look first (racy, but only against ourselves).
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) return EEXIST;
    return ::rename(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
}

int WriteAside(const std::string& text, const std::filesystem::path& aside) {
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int why = 0;
    for (std::size_t done = 0; !why && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) why = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (!why && ::fsync(fd) != 0) why = errno;
    ::close(fd);
    if (why) ::unlink(aside.c_str());
    return why;
}

}  // namespace

void PreferenceStore::Read() {
    const auto path = file();
    std::string problem;
    auto text = ReadBounded(path, kMaxFileBytes, problem);
    if (!text && problem.empty()) return;

    if (text) {
        auto j = JsonRecord::Parse(*text, problem);
        if (!j)
            problem = "is not valid JSON: " + problem;
        else if (!j->is_object())
            problem = "is not a JSON object";
        else {
            std::vector<std::string> foreign;
            for (auto& [key, value] : j->items()) {
                if (value.is_string()) _values[key] = value.get<std::string>();
                else foreign.push_back(key);
            }
            if (!foreign.empty()) DropForeign(*text, foreign);
            return;
        }
    }

    // Keep the bad file for whoever wants to look at it, and start afresh.
    std::string error;
    auto aside = KeepAside(path, error, [&path](const auto& name) { return RenameAside(path, name); });
    Log::Error("Preference file " + path.string() + " " + problem + "; " +
               (aside ? "moved aside to " + aside->string() : "could not be moved aside (" + error + ")") +
               ", starting with empty preferences");
    _values.clear();
}

void PreferenceStore::DropForeign(const std::string& text, const std::vector<std::string>& keys) {
    // The string entries stay (the progress among them); the whole file is kept as it was, and is
    // then written again without what no reader here understands, so the next start is quiet.
    const auto path = file();
    std::string error;
    auto aside = KeepAside(path, error, [&text](const auto& name) { return WriteAside(text, name); });
    const std::string kept = aside ? "the whole file is kept as " + aside->string()
                                   : "a copy of the file could not be kept (" + error + ")";
    for (const auto& key : keys)
        Log::Warning("Preference file " + path.string() + " holds a non-text value under \"" + key +
                     "\"; it is dropped and " + kept);
    if (aside) WriteLocked();
}

std::string PreferenceStore::GetString(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) > 0;
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
    return WriteLocked();
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
    return WriteLocked();
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    return WriteLocked();
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    return WriteLocked();
}

bool PreferenceStore::WriteLocked() {
    if (!DataDirectory::Ensure(_directory)) {
        Log::Error("Cannot save preferences to " + file().string());
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : _values) j[key] = value;
    return WriteFileAtomically(file(), j.dump());
}

}  // namespace engine
