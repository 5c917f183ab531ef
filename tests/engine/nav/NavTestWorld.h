#pragma once
// A runtime with navigation over geometry given directly, and helpers to make agents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace navtest {

inline constexpr float kDt = 1.0f / 60.0f;

// Where the mesh comes from: geometry the test hands over, or the static colliders of the scene
// loaded through the scene manager (with a physics world).
enum class Geometry { Given, FromScenes };

class NavWorld : public ::testing::Test {
protected:
    explicit NavWorld(engine::NavigationSettings settings = {}, Geometry from = Geometry::Given) {
        engine::Log::SetConsoleEnabled(false);
        if (from == Geometry::FromScenes) rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
        nav = rt.AddSystem(std::make_unique<engine::NavigationSystem>(settings));
        if (from == Geometry::Given) nav->SetGeometrySource(nullptr);
    }
    ~NavWorld() override { engine::Log::SetConsoleEnabled(true); }

    // Ground of (2 half) x (2 half) at y = 0 plus whatever obstacles the test adds.
    engine::NavMeshGeometry Ground(float half = 15.0f) {
        engine::NavMeshGeometry g;
        g.AddQuad({-half, 0, -half}, {half, 0, half});
        return g;
    }
    static void AddObstacle(engine::NavMeshGeometry& g, const glm::vec3& center, const glm::vec3& half) {
        g.AddBox(center, half, glm::quat(1, 0, 0, 0), true);
    }

    engine::NavMeshAgent* MakeAgent(const glm::vec3& at, const std::string& name = "agent") {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(at);
        return g->AddComponent<engine::NavMeshAgent>();
    }

    // Registers the scene, loads it and lets it activate.
    void Load(const std::string& name, engine::SceneManager::Builder builder) {
        engine::SceneManager::RegisterScene(name, std::move(builder));
        engine::SceneManager::LoadSceneAsync(name);
        rt.Frame(kDt);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), name);
    }

    bool OnMesh(const glm::vec3& p) const {
        glm::vec3 n;
        if (!nav->navMesh() || !nav->navMesh()->SamplePosition(p, {0.05f, 0.5f, 0.05f}, &n)) return false;
        return std::hypot(n.x - p.x, n.z - p.z) < 0.02f && std::fabs(n.y - p.y) < 0.3f;
    }

    static float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    engine::Runtime rt;
    engine::NavigationSystem* nav = nullptr;
};

}  // namespace navtest
