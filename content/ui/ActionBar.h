#pragma once
#include <array>
#include <string>

namespace engine {
class GameObject;
}
namespace CodeBase::UI {
class ActionPanelUI;
}

namespace content::ui {

// Reference layout of the action bar, in pixels of a 1280x720 screen: six square buttons at the
// bottom centre (the four weapon slots, then the grenade and the health pack), in one row where
// that row stays clear of the player's bar and ammunition counter at the lower left and of the
// touch buttons at the lower right; else the two consumables sit on a second row over the slots
// (and on the smallest screens the bar moves into the middle of the room between them).
struct ActionBarLayout {
    static constexpr float button = 70.0f;
    static constexpr float gap = 6.0f;
    static constexpr float groupGap = 18.0f;  // between the slots and the two consumables
    static constexpr float bottom = 14.0f;
    static constexpr float width = 6 * button + 4 * gap + groupGap;
    static constexpr float slotsWidth = 4 * button + 3 * gap;
    static constexpr float countFont = 26.0f;
    static constexpr float captionFont = 12.0f;
    // Free room kept on each side of the bar, in screen pixels.
    static constexpr float clearance = 4.0f;
};

// The captions under the four slot buttons; the level's bar holds the rifle, the shotgun and the
// launcher in slots 1 to 3, and nothing in slot 4, which puts the weapon away.
using SlotCaptions = std::array<std::string, 4>;
inline const SlotCaptions kLevelSlotCaptions{"RIFLE", "SHOTGUN", "LAUNCHER", "HOLSTER"};

// Reference pixels to screen pixels: the largest scale at which 1280x720 fits the screen (the
// touch controls' own), but never so small that a caption is under the least legible height. Read
// once, when the bar is built.
float ActionBarScale();

// Builds the bar under the level canvas's root and returns its view with every button and label
// set. The grenade and health-pack buttons are the named on-screen buttons "GrenadeThrow" and
// "HealthPack" that the player's thrower and healer ask for.
CodeBase::UI::ActionPanelUI* AddActionBar(engine::GameObject* canvasRoot,
                                          const SlotCaptions& captions = kLevelSlotCaptions);

}  // namespace content::ui
