#pragma once
#include <string>
#include <string_view>

namespace engine {

// A snapshot of the state an animator plays on a layer. Empty (no name, no tag) when there is
// no such state.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0.0f;  // loops counted: 2.25 is a quarter into the third loop
    float length = 0.0f;          // seconds of the clip at speed 1
    float speed = 1.0f;           // the state's own speed
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
    bool IsTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

}  // namespace engine
