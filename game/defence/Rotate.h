#pragma once
#include "engine/core/Component.h"

// Spins its object about its own vertical axis; only scenes place it.
class Rotate : public engine::Component {
public:
    // Degrees per second.
    float speed = 20.0f;

    void Update() override;
};
