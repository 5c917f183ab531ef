#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Template.h"
#include "engine/di/IInjectable.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunShot.h"

namespace engine {
class Camera;
class ParticleBurst;
class TrailRenderer;
class Transform;
}  // namespace engine
namespace CodeBase::Player {
class PlayerInputSystem;
class PlayerMain;
class PlayerMovement;
}  // namespace CodeBase::Player

namespace CodeBase::Weapons {

class Ammo;
class GunReload;

// The older gun, in one class: it shoots as the player's guns do, but sets itself up when its
// object is made, gets the player from the level's container, runs from its first frame, and
// flies its tracers at a set speed. Its shots are its own event, which the ammunition store does
// not hear, so they take nothing from the magazine. Only scenes place it, on a gun object under
// the player beside a GunReload (whose magazine size the scene gives, since this gun has no
// weapon record).
class Gun : public engine::Component, public engine::di::IInjectable {
public:
    // Raised once per shot; nothing in the game listens.
    static inline engine::StaticEvent<AmmoId, Gun*> OnShoot;

    // Shoot Settings (editor values). The bursts are the gun's own children.
    engine::Transform* shotPoint = nullptr;
    engine::ParticleBurst* gunShotFlash = nullptr;
    engine::ParticleBurst* bulletShels = nullptr;
    engine::Template ImpactParticleSystem;
    engine::Template bulletTrail;
    // World units per second; must be above 0 for a tracer to arrive (see Awake).
    float bulletSpeed = 0.0f;
    float shootCounterMax = 0.0f;
    bool isAutoShooting = false;
    // Raycast settings
    engine::LayerMask layerMask = engine::LayerMask::None();
    engine::LayerMask enemyLayerMask = engine::LayerMask::None();
    float raycastCounterMax = 0.0f;
    float raycastRange = 0.0f;
    // Ammo settings: the player's store, another component of the player.
    engine::Ref<Ammo> ammoSlot;
    AmmoId ammoId = AmmoId::Rifle;
    float damageAmount = 0.0f;
    // Spread Settings
    bool isSpreadShooting = false;
    glm::vec3 spreadForEmpty{0.0f};
    float spreadViewPortX = 0.0f;
    float spreadViewPortY = 0.0f;

    // Takes the main camera and arms both timers from the editor values.
    void Awake() override;
    // Finds the player's flags on its root and the reload beside it.
    void Start() override;
    // From the first frame: there is no started flag.
    void Update() override;
    // Tracers still flying when the gun is hidden would hang in the air: they go with it.
    void OnDisable() override;

    // The level's container calls it when it injects the scene.
    void Construct(Player::PlayerMain* playerMain);
    void Inject(engine::di::Container& container) override;

    int GetCurrentGunAmmo() const;
    bool GetIsShooting() const { return isShooting; }
    // The movement handed over by Construct, for its run state.
    Player::PlayerMovement* GetPlayerMovement() const { return playerMovement.get(); }

    // The tracer flies from where it stands to `end` at `bulletSpeed`.
    engine::Routine SpawnTrail(engine::Ref<engine::TrailRenderer> tracer, glm::vec3 end, glm::vec3 hitNormal,
                               bool madeImpact);

private:
    void ShootOnInput();
    void RaycastCounterShoot();
    void ShootForRaycast();
    void Shoot();
    void ProcessSpreadTrail();
    float GetSpreadViewPort(float spreadAmount) const;
    glm::vec3 GetSpreadDirection() const;
    void StartTrail(const GunShot::Shot& shot);
    // The speed a tracer flies at, or 0 when the editor value is refused (it lands at once).
    float TracerSpeed() const { return _tracerSpeedRefused ? 0.0f : bulletSpeed; }

    // The player's parts are on the root of this hierarchy or handed over by the container; the
    // camera is the scene's. All are held so that they read null once gone.
    engine::Ref<Player::PlayerInputSystem> playerInputSystem;
    engine::Ref<Player::PlayerMovement> playerMovement;
    GunReload* gunReload = nullptr;  // on this object
    // Game time after which fire by input may shoot again.
    double shootCounter = 0.0;
    bool isShooting = false;
    bool isShooted = false;
    engine::Ref<engine::Camera> FPcamera;
    // Game time after which auto-fire may shoot again: its own timer, apart from fire by input.
    double raycastShootCounter = 0.0;
    float raycastShootCounterMax = 0.0f;
    bool isRaycastShoot = false;
    float raycastCounter = 0.0f;

    GunShot _shot;  // the tracers in flight
    bool _tracerSpeedRefused = false;
    bool _reportedMissingReload = false;
};

}  // namespace CodeBase::Weapons
