#pragma once
// Wall time of the shipped game's start and of a level restart, headless: from a new runtime (its
// engine systems and content) to the game loop of "Level 1", every boot a first run on an empty
// data directory; and from asking for "Level 1" again to its game loop.
#include <filesystem>

#include "waves/FrameStats.h"

namespace gamebench {

class BootClock {
public:
    BootClock();
    ~BootClock();
    BootClock(const BootClock&) = delete;
    BootClock& operator=(const BootClock&) = delete;

    // One time per boot; empty when a boot did not reach the game loop.
    wavebench::FrameStats Boots(int count);
    // One time per restart, all in one session; empty when one did not come back to the game loop.
    wavebench::FrameStats Restarts(int count);

private:
    std::filesystem::path _dataDir;
};

}  // namespace gamebench
