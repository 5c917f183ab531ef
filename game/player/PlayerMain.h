/*
 * Wires up the player's parts and turns the activation of a health pack into a heal. Construct
 * passes the level's services on to the parts and keeps the action panel, then finds the guns
 * through the hierarchy. InitNSubscribes subscribes to that panel, so it has to run after
 * Construct; earlier, it finds no panel and returns. From then on the panel's event ends in
 * PlayerHealth::AddHealth.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"

// Collaborators handed in by the level loader; only pointers cross this header.
namespace CodeBase::Infrastructure {
class LevelServices;
class InputService;
class IStaticDataService;
class AudioService;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::UI {
class CanvasMain;
class MobileControllerView;
}  // namespace CodeBase::UI
namespace CodeBase::Weapons {
class Ammo;
class WeaponChanger;
class GrenadeThrowAction;
class PlayerWeaponAnimator;
class ActionPanel;
}  // namespace CodeBase::Weapons
namespace CodeBase::Logic::InventoryPlayer {
class Inventory;
}
namespace CodeBase::GameServices::PlayerHeal {
class HealthPackActivator;
}

namespace CodeBase::Player {

class PlayerInputSystem;
class PlayerMovement;
class PlayerHealth;
class PlayerLook;
class PlayerBobing;

// Composition root of the player: hands every part its collaborators in a fixed order.
// The public references are set by the player's template (the editor values); no code assigns them.
class PlayerMain : public engine::Component, public Infrastructure::IInitializable, public Infrastructure::IStartable {
public:
    PlayerInputSystem* playerInputSystem = nullptr;
    PlayerMovement* playerMovement = nullptr;
    // Construct only passes this on to the health pack activator and logs nothing when it is null;
    // the heal is then skipped.
    PlayerHealth* playerHealth = nullptr;
    Weapons::WeaponChanger* weaponChanger = nullptr;
    Weapons::Ammo* ammo = nullptr;
    Weapons::GrenadeThrowAction* grenadeThrowAction = nullptr;
    PlayerLook* playerLook = nullptr;
    PlayerBobing* playerBobing = nullptr;
    Weapons::PlayerWeaponAnimator* playerWeaponAnimator = nullptr;
    Logic::InventoryPlayer::Inventory* inventory = nullptr;
    GameServices::PlayerHeal::HealthPackActivator* healthPackActivator = nullptr;

    // Without a canvas or level services the parts get a null mobile view or action panel. Without
    // an inventory the throw and the heal get null ammunition.
    void Construct(Infrastructure::LevelServices* levelServices, UI::CanvasMain* canvasMain,
                   Infrastructure::InputService* inputService, Infrastructure::IStaticDataService* staticData,
                   Infrastructure::AudioService* audioService);

    void InitNSubscribes() override;
    void StartOnLoaded() override;

    PlayerInputSystem* GetPlayerInputSystem() const { return playerInputSystem; }
    PlayerMovement* GetPlayerMovement() const { return playerMovement; }
    PlayerHealth* GetPlayerHealth() const { return playerHealth; }
    Weapons::WeaponChanger* GetWeaponChanger() const { return weaponChanger; }
    Weapons::Ammo* GetAmmo() const { return ammo; }
    Weapons::GrenadeThrowAction* GetGranadeThrowAction() const { return grenadeThrowAction; }
    Logic::InventoryPlayer::Inventory* GetInventory() const { return inventory; }

private:
    // Adds 50 points, capped by AddHealth: with a maximum of 100, 70 becomes 100. A dead player
    // gains nothing.
    void ActionPanel_OnHealthPackActivate();
    // Searches from the root of the hierarchy, not from this object, so guns elsewhere under that
    // root are constructed too.
    void ConstructGuns(UI::MobileControllerView* mobileControllerView, Infrastructure::AudioService* audioService);

    // Reads null once the panel is destroyed, which InitNSubscribes tests before it subscribes.
    engine::Ref<Weapons::ActionPanel> _actionPanel;
};

}  // namespace CodeBase::Player
