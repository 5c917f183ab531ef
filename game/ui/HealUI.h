#pragma once
#include "engine/core/Component.h"

namespace CodeBase::UI {

// The heal flash; it counts activations, the animator trigger is filled in with the UI.
class HealUI : public engine::Component {
public:
    void ActivateHealFX() { ++_activations; }
    int activations() const { return _activations; }

private:
    int _activations = 0;
};

}  // namespace CodeBase::UI
