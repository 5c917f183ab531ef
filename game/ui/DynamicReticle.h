#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
namespace CodeBase::Weapons {
class GunParentClass;
class WeaponChanger;
}  // namespace CodeBase::Weapons

namespace CodeBase::UI {

// The crosshair: at MaxSize with nothing under it, shrinking to MinSize while the gun in hand
// counts down to firing by itself.
class DynamicReticle : public engine::Component {
public:
    static constexpr float kMaxSizeLow = 20.0f;
    static constexpr float kMaxSizeHigh = 100.0f;

    engine::RectTransform* Reticle = nullptr;  // in this view's own hierarchy
    float MaxSize = 60.0f;                     // held to kMaxSizeLow..kMaxSizeHigh, as the editor does
    float MinSize = 20.0f;

    void Construct(Weapons::WeaponChanger* weaponChanger);
    void Update() override;
    void OnDestroy() override;

    void GetCurrentGun(Weapons::GunParentClass* currentGun);

private:
    void Unsubscribe();
    void SetSize(float size);

    // The player's parts are another root; guns come and go with their weapons.
    engine::Ref<Weapons::WeaponChanger> _weaponChanger;
    engine::Ref<Weapons::GunParentClass> _currentGun;
    float _dynamicSize = 0.0f;
};

}  // namespace CodeBase::UI
