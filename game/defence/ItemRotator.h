#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Logic::ResourcesLoot {

// Spins its object about its own z axis.
class ItemRotator : public engine::Component {
public:
    float rotateSpeed = 0.0f;  // degrees per second; editor value

    void Update() override;
};

}  // namespace CodeBase::Logic::ResourcesLoot
