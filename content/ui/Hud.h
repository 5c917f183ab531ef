#pragma once
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}
namespace CodeBase::Logic {
class HealthSystem;
}
namespace CodeBase::UI {
class AmmoUI;
class BusActiveHPBarUI;
class DamageIndicatorUI;
class DynamicReticle;
class GoldSystemUI;
class HealUI;
class HealthBarUI;
class HPBarUI;
class NotificationPanel;
class NotificationPanelUI;
class SparePartsUI;
class UI_ObjectiveItem;
}  // namespace CodeBase::UI

// The level canvas's pieces are built in Hud.cpp, the overlay in Overlay.cpp, the bar over the bus in
// BusWorldBar.cpp and the copied templates in HudTemplates.cpp; HudKit.h holds what they share.
namespace content::ui {

// Template paths of the pieces the HUD copies while it runs.
struct HudPaths {
    static constexpr const char* NotificationRow = "UI/NotificationRow";
    static constexpr const char* DamageArrow = "UI/DamageArrow";
};

// The views on the level canvas, for the canvas's references.
struct LevelHud {
    CodeBase::UI::AmmoUI* ammo = nullptr;
    CodeBase::UI::GoldSystemUI* gold = nullptr;
    CodeBase::UI::SparePartsUI* spareParts = nullptr;
    CodeBase::UI::NotificationPanelUI* notifications = nullptr;
    CodeBase::UI::HealthBarUI* playerHealth = nullptr;
};

// The views on the overlay, for the overlay's references.
struct OverlayHud {
    CodeBase::UI::DamageIndicatorUI* damageIndicator = nullptr;
    CodeBase::UI::HealUI* heal = nullptr;
    CodeBase::UI::BusActiveHPBarUI* busBar = nullptr;
    CodeBase::UI::DynamicReticle* reticle = nullptr;
};

// The bar in the world over the bus, and the point above it the objective marker can follow.
struct BusHud {
    CodeBase::UI::HPBarUI* worldBar = nullptr;
    engine::GameObject* objectivePoint = nullptr;
};

// Sizes are set for 1280x720 and scaled by the screen's size when the HUD is built: by its height
// over 720, less where the width would not hold the top row, held to 0.5..2.
float HudScale();

// The right edge, in screen pixels, of the player's bar and the ammunition counter over it at the
// lower left, for the action bar to keep clear of.
float PlayerColumnRight();

// The row and arrow templates (registering again replaces them).
void RegisterHudTemplates();

// Counters, notifications and the player's bar under the level canvas's root object: the player's
// bar at the lower left with ammunition over it, gold and spare parts at the upper right under the
// pause button, the notifications at the upper left under the wave panel. The lower right stays
// free for the touch buttons and the bottom centre for the action bar. Registers the row template
// when it is missing.
LevelHud AddLevelHud(engine::GameObject* canvasRoot);

// Blood, heal flash, the bus's bar at the top centre and the reticle in the centre under the
// overlay's root object, which becomes a screen canvas drawn under the level canvas (so the
// screens lie over it) when it is not one yet. The arrows go under the overlay's root. Registers the arrow template
// when it is missing. Nothing here takes touches, so the controls below keep them.
OverlayHud AddOverlayHud(engine::GameObject* overlayRoot);

// The notification colours (the panel's editor values): gold in gold, spare parts in light blue.
void SetNotificationColors(CodeBase::UI::NotificationPanel* panel);

// A world bar following `health`, `height` metres over the bus's root, turned to the camera.
BusHud AddBusWorldBar(engine::GameObject* busRoot, CodeBase::Logic::HealthSystem* health, float height = 4.2f);

// A marker on the level canvas that stays over `target` on the screen once it has one.
CodeBase::UI::UI_ObjectiveItem* AddObjectiveMarker(engine::GameObject* canvasRoot, engine::GameObject* target);

}  // namespace content::ui
