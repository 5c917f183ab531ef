#pragma once
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"

namespace CodeBase::Weapons {

// A thrown hand grenade: it spins in flight and explodes on every trigger contact, damaging each
// zombie collider in its blast. It is removed explostionTime seconds after its first contact, or
// after its lifetime when it never touches anything.
class GranadeToThrow : public engine::Component {
public:
    engine::Template VfxExplosionPrefab;
    float explostionRadius = 0.0f;
    float explostionTime = 5.0f;
    float damageAmount = 100.0f;
    engine::LayerMask layerMaskForDamage = engine::LayerMask::None();
    int rotationX = 69;  // degrees per second
    int rotationY = 60;
    int rotationZ = 480;
    float lifetime = 10.0f;  // seconds of game time; 0 or less: kept until it touches

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void ExplostionDamage();
};

}  // namespace CodeBase::Weapons
