#pragma once

namespace engine {

class GameObject;

// Whether the player's own input (fire, reload, weapon keys and slots, grenade, heal, jump, move,
// look) may act. It is held while a registered screen is shown or the clock stands still, and
// for the rest of a frame that began so: the key or click that dismisses a screen acts on that
// screen alone. The screens' own keys and the UI's pointer read the input directly.
// Per runtime, like the cursor: every run starts with no screens and the gate open.
struct InputGate {
    // A screen that waits for a button: the gate holds while it is active in the hierarchy.
    // Registering twice, or a screen that is later destroyed, is harmless.
    static void AddScreen(GameObject* screen);
    static bool ScreenShown();
    static bool Held();
    // The input system samples the gate here, before the frame's input is applied.
    static void BeginFrame();
};

}  // namespace engine
