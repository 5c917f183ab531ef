#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class Component;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace CodeBase::Weapons {

// The hit-scan shot both kinds of gun fire: a camera ray with spread, a tracer from the muzzle,
// damage to the zombie it meets, and the tracer's flight to where the shot ends. Each gun keeps
// its own editor values, timers and events and hands over what one shot reads. A gun holds one
// of these for the tracers it has in flight; their flights are routines of the gun itself, so
// they end with it.
class GunShot {
public:
    // What one shot reads from its gun.
    struct Aim {
        const engine::Transform* gun = nullptr;  // a missed shot ends along its forward
        const engine::Transform* shotPoint = nullptr;
        engine::Template bulletTrail;
        engine::LayerMask layerMask = engine::LayerMask::None();
        float range = 0.0f;
        float damageAmount = 0.0f;
        bool isSpreadShooting = false;
        glm::vec3 spreadForEmpty{0.0f};
        float spreadViewPortX = 0.0f;
        float spreadViewPortY = 0.0f;
        // Names the gun in the log when its tracer template is broken.
        std::string_view gunKind;
        // The player's guns write the name of the zombie they hit.
        bool namesZombie = false;
    };

    // A fired shot: its tracer (null when it has none) and where that tracer goes.
    struct Shot {
        engine::TrailRenderer* tracer = nullptr;
        glm::vec3 end{0.0f};
        glm::vec3 hitNormal{0.0f};
        // An impact effect is drawn on a wall, not on a zombie and not on a miss.
        bool madeImpact = false;
    };

    // How a tracer crosses to its end and what it leaves there.
    struct Flight {
        glm::vec3 end{0.0f};
        glm::vec3 hitNormal{0.0f};
        bool madeImpact = false;
        engine::Template impact;
        // Seconds before the impact effect goes; 0 leaves it to end by itself.
        float impactLifetime = 0.0f;
        // In the trail's own time whatever the distance, or else at `speed` world units a second
        // (0 or less lands it at once).
        bool overTrailTime = false;
        float speed = 0.0f;
        // The old gun writes each end point.
        bool logsEnd = false;
    };

    // The shot's values, read from a gun's editor fields of these names.
    template <class G>
    static Aim AimOf(const G& gun, float range, std::string_view gunKind, bool namesZombie) {
        return Aim{.gun = gun.transform(),
                   .shotPoint = gun.shotPoint,
                   .bulletTrail = gun.bulletTrail,
                   .layerMask = gun.layerMask,
                   .range = range,
                   .damageAmount = gun.damageAmount,
                   .isSpreadShooting = gun.isSpreadShooting,
                   .spreadForEmpty = gun.spreadForEmpty,
                   .spreadViewPortX = gun.spreadViewPortX,
                   .spreadViewPortY = gun.spreadViewPortY,
                   .gunKind = gunKind,
                   .namesZombie = namesZombie};
    }

    // 0.5 (the centre), or with spread a random point within `spreadAmount` of it.
    static float SpreadViewPort(bool isSpreadShooting, float spreadAmount);
    // The gun's forward, or with spread that plus a random offset (drawn x, y, z), normalised.
    static glm::vec3 SpreadDirection(const engine::Transform& gun, bool isSpreadShooting,
                                     const glm::vec3& spreadForEmpty);
    // A tracer copy at the muzzle, or null when the template is unset or has no trail.
    static engine::TrailRenderer* MakeTracer(const engine::Template& bulletTrail, const engine::Transform* shotPoint,
                                             std::string_view gunKind);
    // Casts the shot, makes its tracer and damages the zombie it hits; nothing without a main
    // camera. Draws x, y, then on a miss the spread offset.
    static std::optional<Shot> Fire(const Aim& aim);

    // The tracer's flight, a routine owned by `gun`.
    static engine::Routine Fly(engine::Component& gun, engine::Ref<engine::TrailRenderer> tracer, Flight flight);

    // A vector as the log writes it: "(x.xx, y.yy, z.zz)".
    static std::string VectorText(const glm::vec3& v);

    // Remembers the shot's tracer and starts its flight on `gun`; nothing without a tracer.
    void Launch(engine::Component& gun, engine::TrailRenderer* tracer, engine::Routine flight);
    // The tracers still flying go at once.
    void DestroyInFlight();

private:
    std::vector<engine::Ref<engine::TrailRenderer>> _tracersInFlight;
};

}  // namespace CodeBase::Weapons
