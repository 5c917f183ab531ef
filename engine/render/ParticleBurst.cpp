/*
 * Simulates short-lived particles thrown out in a cone and reports their size, colour and bounds.
 * Play adds a batch in world space, Step ages and moves it and drops the expired ones, and once
 * the last has gone Step can destroy the object. The _played flag links the two, so the end of a
 * burst is handled once.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Fields a case leaves out keep the defaults of ParticleBurstSettings. The shells alone keep full
// alpha to the end; the others fade to 0.
ParticleBurstSettings ParticleBurst::Preset(ParticlePreset preset) {
    ParticleBurstSettings s;
    switch (preset) {
        case ParticlePreset::MuzzleFlash:
            s.count = 12, s.lifetime = 0.07f, s.speed = 4.0f, s.coneAngle = 25.0f;
            s.startSize = 0.16f, s.endSize = 0.05f;
            s.startColor = {1.0f, 0.95f, 0.7f, 1.0f}, s.endColor = {1.0f, 0.55f, 0.1f, 0.0f};
            break;
        case ParticlePreset::Blood:
            s.count = 24, s.lifetime = 0.6f, s.speed = 3.0f, s.coneAngle = 60.0f, s.gravity = 1.0f;
            s.startSize = 0.09f, s.endSize = 0.04f;
            s.startColor = {0.6f, 0.02f, 0.02f, 1.0f}, s.endColor = {0.35f, 0.0f, 0.0f, 0.0f};
            break;
        case ParticlePreset::Explosion:
            s.count = 80, s.lifetime = 0.9f, s.speed = 8.0f, s.coneAngle = 180.0f, s.drag = 2.5f;
            s.startSize = 0.6f, s.endSize = 1.3f;
            s.startColor = {1.0f, 0.75f, 0.25f, 1.0f}, s.endColor = {0.3f, 0.28f, 0.26f, 0.0f};
            break;
        case ParticlePreset::Impact:
            s.count = 10, s.lifetime = 0.3f, s.speed = 3.0f, s.coneAngle = 50.0f, s.gravity = 0.5f;
            s.startSize = 0.07f, s.endSize = 0.02f;
            s.startColor = {0.9f, 0.85f, 0.6f, 1.0f}, s.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
            break;
        case ParticlePreset::Shells:
            s.count = 1, s.lifetime = 0.5f, s.speed = 2.0f, s.coneAngle = 15.0f, s.gravity = 1.5f;
            s.startSize = 0.04f, s.endSize = 0.04f;
            s.startColor = {0.85f, 0.65f, 0.2f, 1.0f}, s.endColor = {0.85f, 0.65f, 0.2f, 1.0f};
            break;
    }
    return s;
}

void ParticleBurst::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

// Adds to the particles still alive instead of replacing them, so bursts can overlap.
void ParticleBurst::Play() {
    if (!_seeded) {
        // Seeded once from the instance id, so objects differ from each other and repeated bursts
        // continue the random sequence.
        _rng.seed(static_cast<std::uint32_t>(instanceId() * 2654435761u + 1u));
        _seeded = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform* t = transform();
    const glm::vec3 origin = t->position();
    const glm::quat rot = t->rotation();
    // The angle is measured from the axis, so 180 degrees gives -1 and covers the full sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
    const int count = std::max(0, settings.count);
    _particles.reserve(_particles.size() + count);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +z.
        const float cosTheta = 1.0f - unit(_rng) * (1.0f - cosMax);
        // Picking the cosine evenly spreads directions evenly by area: at 60 degrees a draw of 0.5
        // gives 0.75, about 41 degrees off the axis. The max stops rounding from putting a
        // negative number under the root.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(_rng) * 2.0f * glm::pi<float>();
        const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        const float speed = settings.speed * (0.5f + 0.5f * unit(_rng));
        // Lives vary from 60 to 100 percent, so 0.9 gives 0.54 to 0.9 seconds. The floor keeps
        // SizeOf and ColorOf from dividing by zero.
        const float life = std::max(1e-3f, settings.lifetime * (0.6f + 0.4f * unit(_rng)));
        _particles.push_back({origin, rot * local * speed, 0.0f, life});
    }
    _played = count > 0;
}

// Leaves _played set, so the next Step with a positive dt treats the burst as finished.
void ParticleBurst::Clear() { _particles.clear(); }

float ParticleBurst::SizeOf(const Particle& p) const {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return settings.startSize + (settings.endSize - settings.startSize) * f;
}

glm::vec4 ParticleBurst::ColorOf(const Particle& p) const {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return glm::mix(settings.startColor, settings.endColor, f);
}

void ParticleBurst::Step(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity{0.0f, -9.81f * settings.gravity, 0.0f};
    // Drag 2.5 over 0.02 s keeps 95 percent of the velocity. The floor of 0 stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (auto& p : _particles) {
        p.age += dt;
        // Velocity is updated first, and the move then uses the new value.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_played && _particles.empty()) {
        // Cleared before the destroy request, so a further Step does not ask again.
        _played = false;
        if (destroyWhenDone) Object::Destroy(gameObject());
    }
}

Bounds ParticleBurst::bounds() const {
    if (_particles.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
    Bounds b(_particles.front().position, glm::vec3(0.0f));
    for (const auto& p : _particles) b.Encapsulate(p.position);
    // Expand adds half its amount on each side, which is half of the largest particle size.
    b.Expand(std::max(settings.startSize, settings.endSize));
    return b;
}

}  // namespace engine
