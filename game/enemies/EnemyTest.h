#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Enemy {

// A target for an attack clip's hit event on an object without the zombie's animator relay.
class EnemyTest : public engine::Component {
public:
    EnemyTest() {
        RegisterMethod("OnAttack", [this] { OnAttack(); });
    }
    void OnAttack() {}
};

}  // namespace CodeBase::Enemy
