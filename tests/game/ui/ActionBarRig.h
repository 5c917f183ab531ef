#pragma once
// The hero with his three weapons, his grenade throw and his healer, the level's action bar logic,
// and the action bar built on a 1280x720 canvas, taken through the level's phases in its order:
// constructed, then subscribed (the player's parts, the hub's, the canvas's), then started.
// Presses reach the bar through the mouse and the UI's pointer events.
#include <array>
#include <string>

#include "content/ui/ActionBar.h"
#include "content/weapons/Grenades.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/InputService.h"
#include "game/defence/HealthPackActivator.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/ActionPanelUI.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "tests/game/weapons/ArsenalRig.h"

namespace actionbartest {

using arsenaltest::ActionPanel;
using arsenaltest::AmmoId;
using arsenaltest::WeaponEnum;
using AmmunitionId = CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::UI::ActionPanelUI;

// The five labels in the order pistolText, rifleText, shotGunText, grenadeText, healthPackText.
using Labels = std::array<std::string, 5>;

struct ActionBarRig {
    struct Options {
        bool construct = true;  // the canvas hands the view its models
        bool subscribe = true;  // the subscribe phase reaches the view
        bool start = true;      // the start phase runs
    };

    CodeBase::Weapons::GrenadeThrowAction* thrower = nullptr;
    CodeBase::GameServices::PlayerHeal::HealthPackActivator* healer = nullptr;
    arsenaltest::ArsenalRig arsenal{
        arsenaltest::ArsenalRig::Options{.start = false, .edit = [this](arsenaltest::ArsenalRig& r) {
                                             const auto added = content::weapons::AddGrenadeThrowAndHealing(*r.player);
                                             thrower = added.grenadeThrowAction;
                                             healer = added.healthPackActivator;
                                         }}};
    engine::UISystem& ui = engine::UISystem::Install(arsenal.rt);
    CodeBase::Infrastructure::InputService inputService;
    CodeBase::Logic::InventoryPlayer::Ammunition& ammunition = arsenal.main->GetInventory()->Ammunition;
    engine::GameObject* canvas = nullptr;
    ActionPanelUI* view = nullptr;

    ActionBarRig() : ActionBarRig(Options{}) {}
    explicit ActionBarRig(Options options) {
        // Known counts: slot sums 120, 32 and 6; two grenades and three packs.
        arsenal.ammo->SetAmmo(AmmoId::Rifle, 90);
        arsenal.ammo->SetAmmoMagazine(AmmoId::Rifle, 30);
        arsenal.ammo->SetAmmo(AmmoId::Shotgun, 24);
        arsenal.ammo->SetAmmoMagazine(AmmoId::Shotgun, 8);
        arsenal.ammo->SetAmmo(AmmoId::GranadeLauncher, 5);
        arsenal.ammo->SetAmmoMagazine(AmmoId::GranadeLauncher, 1);
        ammunition.SetAmunitionAmount(AmmunitionId::Grenade, 2);
        ammunition.SetAmunitionAmount(AmmunitionId::HealthPack, 3);
        thrower->Construct(&ammunition, &inputService);
        healer->Construct(&ammunition, &inputService, arsenal.main->GetPlayerHealth());

        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        view = content::ui::AddActionBar(canvas);
        if (options.construct) Construct();
        if (options.subscribe) view->InitNSubscribes();
        if (options.start) Start();
    }

    void Construct() { view->Construct(arsenal.panel, &ammunition, arsenal.ammo); }
    void Start() {
        arsenal.Start();
        view->StartOnLoaded();
    }

    Labels Shown() const {
        auto text = [](const engine::Ref<engine::Text>& t) { return t.get() ? t.get()->text : std::string("<none>"); };
        return {text(view->pistolText), text(view->rifleText), text(view->shotGunText), text(view->grenadeText),
                text(view->healthPackText)};
    }

    void Frames(int n) { arsenal.Frames(n); }
    // A mouse click at the centre of a part of the bar, by name ("Slot2", "GrenadeThrow", ...).
    void Click(const std::string& part) {
        const glm::vec2 at = Rect(part)->canvasRect().center();
        arsenal.in.QueueMouseMoveTo(at);
        arsenal.in.QueueMouseButton(0, true);
        Frames(1);
        arsenal.in.QueueMouseButton(0, false);
        Frames(1);
    }
    engine::RectTransform* Rect(const std::string& part) const {
        engine::Transform* t = view->transform()->Find(part);
        return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    }
    WeaponEnum ShownWeapon() const {
        if (arsenal.Shown(arsenal.rifle)) return WeaponEnum::M16_Gun;
        if (arsenal.Shown(arsenal.shotgun)) return WeaponEnum::shotgun;
        if (arsenal.Shown(arsenal.launcher)) return WeaponEnum::granadeLauncher;
        return WeaponEnum{};
    }
};

}  // namespace actionbartest
