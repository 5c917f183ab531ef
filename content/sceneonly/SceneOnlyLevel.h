#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace content {

// A level of its own for the parts that only scenes place: the objective label and its
// off-screen swap, the older gold counter, the prefab spawner, the spinning turntable, the head
// bob and the stand-alone look, the older gun in the player's left hand, and the older spawners
// (the enemy counter, the interval spawner, the spawner inside its pen, the zombie factory with
// its button and a spawn marker), with target dummies and a few light waves to shoot at. It is a level like any other
// (the loader finds its main objects and runs its container), on a plain field with one road.
struct SceneOnlyLevel {
    static constexpr const char* SceneName = "Scene Only";
    static constexpr const char* SparkTemplate = "SceneOnly/Spark";
    static constexpr const char* WaveTable = "Waves/SceneOnly.csv";
    // What the two older spawners make: a figure tagged "Enemy" that leaves after a while.
    static constexpr const char* StragglerTemplate = "SceneOnly/Straggler";
    static constexpr float StragglerLifetime = 8.0f;
    static constexpr float SpawnerInterval = 3.5f;
    static constexpr float PenSpawnerInterval = 5.0f;
    static constexpr const char* FactoryButton = "CreateZombieButton";

    // Where its pieces stand, for the tests that look at them.
    static constexpr glm::vec3 PlayerStart{0.0f, 1.0f, -10.0f};
    static constexpr glm::vec3 Objective{6.0f, 0.0f, 12.0f};
    static constexpr glm::vec3 Spawner{-6.0f, 1.5f, 4.0f};
    static constexpr glm::vec3 Turntable{3.0f, 0.0f, -2.0f};
    static constexpr glm::vec3 IntervalSpawner{8.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 PenSpawner{11.0f, 0.0f, 6.0f};
    static constexpr glm::vec3 Factory{8.0f, 0.0f, -5.0f};

    // The level's HUD column down the right side, under the gold and spare-parts counters, in
    // reference pixels: its inset, its top and its line spacing.
    static constexpr float HudRight = 20.0f;
    static constexpr float HudTop = 210.0f;
    static constexpr float HudRow = 34.0f;

    // Editor values of the older gun.
    static constexpr float GunBulletSpeed = 120.0f;
    static constexpr float GunShootCounterMax = 0.25f;
    static constexpr int GunMagazineMax = 30;
    static constexpr float GunReloadTimerMax = 1.2f;
};

// Registers the level's own templates with the current runtime.
void RegisterSceneOnlyTemplates();

void BuildSceneOnlyLevel(engine::Scene& scene);

}  // namespace content
