#pragma once
#include "engine/core/Component.h"

namespace CodeBase::UI {

// The bus's on-screen bar; it keeps the last value, the slider and hide routine are filled in
// with the UI.
class BusActiveHPBarUI : public engine::Component {
public:
    void UpdateBar(bool isFullHealth, float healthAmountNormalized) {
        _isFullHealth = isFullHealth;
        _value = healthAmountNormalized;
        ++_updates;
    }
    bool isFullHealth() const { return _isFullHealth; }
    float value() const { return _value; }
    int updates() const { return _updates; }

private:
    bool _isFullHealth = true;
    float _value = 1.0f;
    int _updates = 0;
};

}  // namespace CodeBase::UI
