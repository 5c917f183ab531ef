#include "game/player/PlayerMain.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/HealthPackActivator.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerBobing.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Sway.h"
#include "game/ui/CanvasMain.h"
#include "game/weapons/ActionPanel.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/Gun_Main.h"
#include "game/weapons/PlayerWeaponAnimator.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::Player {

namespace {
// The references are the template's business; a missing one is reported once and its step skipped
// rather than taking the whole level down.
template <class T>
bool Present(T* part, const char* name) {
    if (!part) engine::Log::Error(std::string("PlayerMain: no ") + name + " set on the player");
    return part != nullptr;
}
}  // namespace

void PlayerMain::Construct(Infrastructure::LevelServices* levelServices, UI::CanvasMain* canvasMain,
                           Infrastructure::InputService* inputService, Infrastructure::IStaticDataService* staticData,
                           Infrastructure::AudioService* audioService) {
    UI::MobileControllerView* mobileView = canvasMain ? canvasMain->MobileControllerView : nullptr;
    Weapons::ActionPanel* actionPanel = levelServices ? levelServices->ActionPanel : nullptr;

    // In this order: the movement reads the move action the flags create; the throw and the heal
    // use the inventory's store once it is built.
    _actionPanel = actionPanel;
    if (Present(playerInputSystem, "PlayerInputSystem")) playerInputSystem->Construct(this);
    if (Present(playerMovement, "PlayerMovement")) playerMovement->Construct(this, mobileView, audioService);
    if (Present(weaponChanger, "WeaponChanger")) weaponChanger->Construct(actionPanel);
    if (Present(playerLook, "PlayerLook")) playerLook->Construct(this, mobileView);
    if (Present(playerBobing, "PlayerBobing")) playerBobing->Construct(this, mobileView);
    if (Present(ammo, "Ammo")) ammo->Construct(staticData);
    if (Present(playerWeaponAnimator, "PlayerWeaponAnimator")) playerWeaponAnimator->Construct(this);
    if (Present(inventory, "Inventory")) inventory->Construct(staticData);
    Logic::InventoryPlayer::Ammunition* ammunition = inventory ? &inventory->Ammunition : nullptr;
    if (Present(grenadeThrowAction, "GrenadeThrowAction")) grenadeThrowAction->Construct(ammunition, inputService);
    if (Present(healthPackActivator, "HealthPackActivator"))
        healthPackActivator->Construct(ammunition, inputService, playerHealth);
    ConstructGuns(mobileView, audioService);
}

void PlayerMain::ConstructGuns(UI::MobileControllerView* mobileControllerView,
                               Infrastructure::AudioService* audioService) {
    // Kind by kind, active objects only, in hierarchy order: a weapon hidden at load is never
    // constructed. Every Gun_Main goes first, then the guns, then every Sway, each collected as the
    // step before left the hierarchy.
    engine::GameObject* root = transform()->root()->gameObject();
    for (Weapons::Gun_Main* gunMain : root->GetComponentsInChildren<Weapons::Gun_Main>()) gunMain->Construct(this);
    for (Weapons::GunParentClass* gun : root->GetComponentsInChildren<Weapons::GunParentClass>())
        gun->Construct(this, audioService);
    for (Sway* sway : root->GetComponentsInChildren<Sway>()) sway->Construct(this, mobileControllerView);
}

void PlayerMain::InitNSubscribes() {
    Weapons::ActionPanel* panel = _actionPanel.get();
    if (!panel) return;
    // Once, however often the phase runs: a second subscription would heal twice per pack.
    panel->OnHealthPackActivate.Unsubscribe(this);
    panel->OnHealthPackActivate.Subscribe(this, [this](Weapons::ActionPanel*) { ActionPanel_OnHealthPackActivate(); });
}

void PlayerMain::StartOnLoaded() {}

void PlayerMain::ActionPanel_OnHealthPackActivate() {
    if (playerHealth) playerHealth->AddHealth(50.0f);
}

}  // namespace CodeBase::Player
