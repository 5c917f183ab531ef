#pragma once

namespace engine {
class GameObject;
}

namespace CodeBase::Enemy {

// Whatever a zombie's attack can hurt: the player and the bus alike.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual void TakeDamage(float damage, engine::GameObject* enemyObject) = 0;
};

}  // namespace CodeBase::Enemy
