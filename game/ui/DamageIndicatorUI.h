#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace CodeBase::UI {

// The damage-direction arrow; it counts indicators, the arrow and blood effect are filled in
// with the UI.
class DamageIndicatorUI : public engine::Component {
public:
    void CreateDamageIndicator(bool isTargetVisible, glm::vec3 screenPosition, float angle) {
        (void)isTargetVisible;
        (void)screenPosition;
        (void)angle;
        ++_created;
    }
    int created() const { return _created; }

private:
    int _created = 0;
};

}  // namespace CodeBase::UI
