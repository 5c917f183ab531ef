#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine
namespace CodeBase::Weapons {
class PlayerWeaponAnimator;
}

namespace content::weapons {

// The weaponID of each weapon's record, as the controller tells them apart.
struct WeaponAnimationIds {
    static constexpr int rifle = 1;
    static constexpr int shotgun = 2;
    static constexpr int granadeLauncher = 3;
};

struct WeaponAnimationSetup {
    // The weapon models the clips move, as paths from the animator's object, and their rest pose.
    std::vector<std::string> modelPaths;
    glm::vec3 modelRest{0.0f};
    // Each reload dip lasts as long as its gun stays busy.
    float rifleReload = 1.5f;
    float shotgunReload = 2.0f;
    float granadeLauncherReload = 2.5f;
};

// The weapon's controller: idle, walk, run, fire kick, reload dip (tagged "Reload") and the draw
// on a switch, driven by "IsRun", "WeaponID", "WeaponChanged", "Shoot", "Reload", "IsMove" and
// "IsMoveForward".
std::shared_ptr<const engine::AnimatorController> WeaponAnimatorController(const WeaponAnimationSetup& setup);

// Puts the animator on the weapon holder, moving the model of every weapon under it, and the
// weapon animator that drives it on the player's root object. Meant for the player's template
// builder, once its weapons hang in the holder.
CodeBase::Weapons::PlayerWeaponAnimator* AddWeaponAnimation(engine::GameObject& player,
                                                            engine::GameObject& weaponHolder,
                                                            WeaponAnimationSetup setup);

}  // namespace content::weapons
