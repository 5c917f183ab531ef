#pragma once
#include <string>

namespace engine {

// The on-screen button layer, queried by button name. A name no live button carries answers false.
class OnScreenButtons {
public:
    // True only in the frame in which an enabled button of that name was released.
    static bool ReleasedThisFrame(const std::string& name);
    static bool PressedThisFrame(const std::string& name);
    static bool IsHeld(const std::string& name);
    // Sets the enabled flag of every button of that name; false when there is none.
    static bool SetEnabled(const std::string& name, bool enabled);
};

}  // namespace engine
