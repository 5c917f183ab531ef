#pragma once
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Template.h"

namespace engine {
struct RaycastHit;
class Transform;
}  // namespace engine

namespace CodeBase::Enemy {

// A zombie's hit points: the one place every weapon damages a zombie. Each hit places a blood
// splat; the death is announced on the static OnDead (shared by all zombies) and then on the
// zombie's own OnInstanceDead, and the zombie removes itself at the end of the frame.
class EnemyHealth : public engine::Component {
public:
    struct OnDeadEventArgs {
        int goldAmount = 0;
    };

    static inline engine::StaticEvent<EnemyHealth*, const OnDeadEventArgs&> OnDead;
    engine::Event<> OnRaycastDamage;
    engine::Event<> OnInstanceDead;
    engine::Event<> OnDamaged;

    engine::Template bloodSplat;
    float healthAmountMax = 100.0f;
    int goldAmount = 0;

    void Start() override;

    void TakeDamageFromRaycast(float damageAmount, const engine::RaycastHit& hit);
    void TakeDamageFromPhisycs(float damageAmount, engine::Transform* hit);
    void TakeDamage(float damageAmount);

    void SetEnemyHealth(float healthAmount) { this->healthAmount = healthAmount; }
    bool IsFullHealth() const { return healthAmount == healthAmountMax; }
    float GetHealthAmount() const { return healthAmount; }
    float GetHealthAmountMax() const { return healthAmountMax; }
    float GetHealthAmountNormalized() const { return healthAmount / healthAmountMax; }

private:
    // The shared steps of every hit: subtract, tell, splat, and die at 0 or below.
    void ApplyHit(float damageAmount, const glm::vec3& splatPosition, const glm::quat& splatRotation);
    void Die();
    static bool Usable(float damageAmount);

    float healthAmount = 100.0f;
};

}  // namespace CodeBase::Enemy
