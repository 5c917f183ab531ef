#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Template.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunShot.h"

namespace engine {
class Camera;
class ParticleBurst;
class TrailRenderer;
class Transform;
}  // namespace engine
namespace CodeBase::Infrastructure {
class AudioService;
}
namespace CodeBase::Player {
class PlayerInputSystem;
class PlayerMain;
class PlayerMovement;
}  // namespace CodeBase::Player

namespace CodeBase::Weapons {

class Ammo;
class GunReload;
class WeaponTypeHolder;

// Base of the player's guns. Every frame the shown gun reads the fire and reload flags, times its
// shots, and also fires by itself once a zombie has stayed under the crosshair long enough. A shot
// is a camera ray with spread, a tracer from the muzzle, and OnShoot, on which the store takes the
// round; an empty magazine turns the shot into a reload request.
class GunParentClass : public engine::Component,
                       public Infrastructure::IInitializable,
                       public Infrastructure::IStartable {
public:
    // Raised once per shot with the gun's kind and the gun. Outlives every level: subscribe with an
    // owner or unsubscribe in OnDestroy.
    static inline engine::StaticEvent<Weapons::AmmoId, GunParentClass*> OnShoot;

    // Shoot Settings (editor values). The two bursts are the gun's own children; the templates
    // are copied per shot.
    engine::Transform* shotPoint = nullptr;
    engine::ParticleBurst* gunShotFlash = nullptr;
    engine::ParticleBurst* bulletShels = nullptr;
    engine::Template ImpactParticleSystem;
    engine::Template bulletTrail;
    float shootCounterMax = 0.0f;
    bool isAutoShooting = false;
    // Raycast settings
    engine::LayerMask layerMask = engine::LayerMask::None();
    engine::LayerMask enemyLayerMask = engine::LayerMask::None();
    float raycastCounterMax = 0.0f;
    float raycastRange = 0.0f;
    // Ammo settings
    engine::Ref<Ammo> ammoSlot;
    float damageAmount = 0.0f;
    // Spread Settings
    bool isSpreadShooting = false;
    glm::vec3 spreadForEmpty{0.0f};
    float spreadViewPortX = 0.0f;
    float spreadViewPortY = 0.0f;

    void Construct(Player::PlayerMain* playerMain, Infrastructure::AudioService* audioService);
    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void Update() override;
    // Tracers still flying when the gun is hidden would hang in the air: they go with it.
    void OnDisable() override;

    virtual void ShootOnInput();
    virtual void Shoot();
    virtual void InstantiateBullet();
    virtual void ProcessSpreadTrail();
    void InputReload();
    void RaycastCounterShoot();
    void ShootForRaycast();

    float GetSpreadViewPort(float spreadAmount) const;
    glm::vec3 GetSpreadDirection() const;
    // The tracer flies from where it stands to `HitPoint` in one trail time, whatever the distance.
    engine::Routine SpawnTrail(engine::Ref<engine::TrailRenderer> bulletTrail, glm::vec3 HitPoint, glm::vec3 HitNormal,
                               bool madeImpact);

    int GetCurrentGunAmmoMagazine() const;
    int GetCurrentGunAmmoAmount() const;
    bool GetIsShooting() const { return isShooting; }
    float RaycastCounterNormalized() const;
    Weapons::AmmoId GetAmmoId() const { return AmmoId; }
    GunReload* GetGunReload() const { return gunReload; }

protected:
    void OnShootInvoke();
    // This gun's shot reaching `range`; the player's guns name the zombie they hit, the pellets do not.
    GunShot::Aim ShotAim(float range, bool namesZombie) const;
    void StartTrail(const GunShot::Shot& shot);

    // The player's root holds the flags and the movement; the camera and the store are found or
    // set outside this object, so all of them are held so that they read null once gone.
    engine::Ref<Player::PlayerInputSystem> playerInputSystem;
    engine::Ref<Player::PlayerMovement> playerMovement;
    GunReload* gunReload = nullptr;                // on this object
    WeaponTypeHolder* weaponTypeHolder = nullptr;  // on this object
    engine::Ref<Infrastructure::AudioService> _audioService;
    engine::Ref<engine::Camera> FPcamera;
    // Game time after which the next shot may fire; by input and by aim alike.
    double shootCounter = 0.0;
    bool isShooting = false;
    bool isShooted = false;
    bool isRaycastShoot = false;
    float raycastCounter = 0.0f;
    Weapons::AmmoId AmmoId = Weapons::AmmoId::Rifle;

private:
    GunShot _shot;  // the tracers in flight
    // Construct found what a shot needs; a gun never constructed (hidden at load) or missing a
    // part stays idle instead of failing every frame.
    bool _constructed = false;
    bool isStarted = false;
};

}  // namespace CodeBase::Weapons
