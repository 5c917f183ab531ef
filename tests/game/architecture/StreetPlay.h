#pragma once
// Playing a level's street headless for the tests that walk it: the level entered and its
// tutorial gone, frames run with the waves' zombies taken away as they come (they would walk up
// and fight), and the player walked along the navmesh's path with the real keys.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "game/architecture/LoadLevelState.h"

namespace harness {

inline constexpr float kStreetDt = 1.0f / 60.0f;

inline bool EnterStreet(Game& game, const std::string& level) {
    if (!game.BootToGameLoop()) return false;
    if (engine::SceneManager::activeSceneName() != level)
        game.machine()->Enter<CodeBase::Infrastructure::LoadLevelState, std::string>(level);
    if (!game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == level; }))
        return false;
    DismissTutorial(*game.rt, kStreetDt);
    return true;
}

inline void FramesWithoutZombies(Game& game, int n, const std::function<void()>& each = {}) {
    for (int i = 0; i < n; ++i) {
        for (auto* z : game.rt->FindGameObjectsWithTag("Enemy")) engine::Object::Destroy(z);
        game.rt->Frame(kStreetDt);
        if (each) each();
    }
}

// Walks `body` (the player's root, which the look yaws) with W along the mesh's path until it
// stands within `within` of `to` on the ground plane; false if it has not within `maxFrames`.
// `each` runs after every frame of the walk.
inline bool WalkTo(Game& game, engine::Transform* body, const glm::vec3& to, float within,
                   const std::function<void()>& each = {}, int maxFrames = 1800) {
    auto* input = engine::InputSystem::Current();
    const engine::NavMesh* mesh = game.rt->GetSystem<engine::NavigationSystem>()->navMesh();
    const auto flat = [](glm::vec3 p) { return glm::vec3(p.x, 0.0f, p.z); };
    bool walking = false;
    bool arrived = false;
    for (int i = 0; i < maxFrames && !arrived; ++i) {
        const glm::vec3 at = body->position();
        if (glm::length(flat(to - at)) <= within) {
            arrived = true;
            break;
        }
        std::vector<glm::vec3> path;
        glm::vec3 next = to;
        if (mesh &&
            mesh->CalculatePath(at - glm::vec3(0.0f, 1.0f, 0.0f), to, path) != engine::NavMeshPathStatus::Invalid)
            for (const glm::vec3& corner : path)
                if (glm::length(flat(corner - at)) > 0.4f) {
                    next = corner;
                    break;
                }
        const glm::vec3 d = next - at;
        body->SetEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
        if (!walking) input->QueueKeyDown(engine::KeyCode::W);
        walking = true;
        FramesWithoutZombies(game, 1, each);
    }
    if (walking) input->QueueKeyUp(engine::KeyCode::W);
    FramesWithoutZombies(game, 2);
    return arrived;
}

}  // namespace harness
