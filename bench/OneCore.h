#pragma once
// One core, as on a phone's busy main thread: no help from the others. Programs started from a
// pinned one inherit the core.
#include <sched.h>

#include <cstdio>

namespace bench {

inline void PinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cpu = sched_getcpu();
    CPU_SET(cpu < 0 ? 0 : cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::printf("could not pin to one core\n");
}

}  // namespace bench
