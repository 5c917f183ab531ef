#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

// Takes its object away `seconds` of game time after it starts, so that what a spawner makes for
// ever does not pile up.
class RemoveAfter : public engine::Component {
public:
    float seconds = 1.0f;

    void Start() override { Destroy(gameObject(), seconds); }
};

}  // namespace content
