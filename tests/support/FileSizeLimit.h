#pragma once
// Caps the size of files this process writes, the way a full disk would stop a write part way;
// SIGXFSZ is ignored so the write returns short instead of killing the process. The old limit and
// handler come back when it goes.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        _ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return _ok; }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
    bool _ok = false;
};

}  // namespace testsupport
