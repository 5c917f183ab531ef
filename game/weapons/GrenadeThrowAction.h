#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace CodeBase::Infrastructure {
class InputService;
}
namespace CodeBase::Logic::InventoryPlayer {
class Ammunition;
}

namespace CodeBase::Weapons {

// Throws hand grenades from the inventory's stock on the on-screen "GrenadeThrow" button or the key
// 3: a grenade appears at the attack point and is pushed along the camera's view with a lift, then
// the next throw waits for the cooldown.
class GrenadeThrowAction : public engine::Component, public Infrastructure::IStartable {
public:
    // The grenades left after a throw.
    engine::Event<int> OnGrenadeAction;

    // "References"
    engine::Transform* attackPoint = nullptr;  // within the player's hierarchy
    engine::Template granadePrefab;
    // "Settings"
    float throwCoolDown = 0.0f;
    // "Throwing"
    float throwForce = 0.0f;
    float throwUpwardForcs = 0.0f;

    GrenadeThrowAction();

    void Construct(Logic::InventoryPlayer::Ammunition* ammunition, Infrastructure::InputService* inputService);
    void StartOnLoaded() override;
    void Update() override;

    // The grenades left; nothing is thrown without a grenade or during the cooldown.
    int Throw();
    int GetGrenadeAmount() const;
    void ResetThrow() { readyToThrow = true; }

    bool IsReadyToThrow() const { return readyToThrow; }

private:
    // A player set up without an inventory or without its grenade stack is said once.
    bool HasStock();
    void ReportOnce(const char* message);

    engine::Ref<engine::Camera> camera;
    bool readyToThrow = false;
    Logic::InventoryPlayer::Ammunition* _ammunition = nullptr;  // owned by the player's inventory
    Infrastructure::InputService* _inputService = nullptr;      // global, lives for the run
    bool isStarted = false;
    bool _reported = false;
};

}  // namespace CodeBase::Weapons
