#pragma once
// The runtime's own state shared by its sources (Runtime*.cpp) and nobody else.
#include <cstdint>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

struct RoutineEntry {
    Routine::Handle h;
    std::uint64_t id = 0;
    GameObject* owner = nullptr;
    const Component* startedBy = nullptr;
    int frame = 0;      // ready from this frame on
    double wake = 0.0;  // scaled time, for WaitForSeconds
    bool dead = false;
    bool running = false;
    // Set when its owner is another component than the one that started it (the promise holds
    // the flag); the starter's own end stops it otherwise.
    const bool* ownerAlive = nullptr;
};

namespace runtime_detail {
// Scaled and unscaled clocks are summed floats; "due now" allows for their rounding.
inline constexpr double kTimeEpsilon = 1e-5;
}  // namespace runtime_detail

}  // namespace engine
