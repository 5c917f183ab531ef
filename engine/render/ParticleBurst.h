#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

struct ParticleBurstSettings {
    int count = 16;
    float lifetime = 0.4f;        // seconds; each particle gets 60..100 % of it
    float speed = 3.0f;           // metres per second, each particle 50..100 % of it
    float coneAngle = 30.0f;      // degrees around the object's forward; 180 throws every way
    float startSize = 0.12f;
    float endSize = 0.02f;
    glm::vec4 startColor{1.0f, 0.85f, 0.4f, 1.0f};
    glm::vec4 endColor{1.0f, 0.3f, 0.0f, 0.0f};
    float gravity = 0.0f;         // multiples of 9.81 m/s^2 downwards
    float drag = 0.0f;            // fraction of speed lost per second
};

enum class ParticlePreset { MuzzleFlash, Blood, Explosion, Impact, Shells };

// A few CPU particles thrown out at once by Play(), drawn as camera-facing squares in world space
// (they stay where they were thrown when the object moves).
class ParticleBurst : public Renderer {
public:
    ParticleBurst() : Renderer(Kind::Particles) {}

    ParticleBurstSettings settings;
    bool playOnEnable = false;
    bool destroyWhenDone = false;  // destroys the object once the last particle has died

    static ParticleBurstSettings Preset(ParticlePreset preset);
    void UsePreset(ParticlePreset preset) { settings = Preset(preset); }

    void OnEnable() override;
    // Adds a new burst; particles of earlier bursts live on.
    void Play();
    void Clear();
    bool isPlaying() const { return !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return _particles; }
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;

    // Moves and ages the particles by `dt` scaled seconds; the render system calls it.
    void Step(float dt);
    Bounds bounds() const final;

private:
    std::vector<Particle> _particles;
    std::minstd_rand _rng{1u};  // its own draws: effects never disturb the game's Random
    bool _seeded = false;
    bool _played = false;
};

}  // namespace engine
