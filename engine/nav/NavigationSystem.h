#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavigationSettings.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

// Owns the navmesh and the crowd that steers every NavMeshAgent. The mesh is rebuilt whenever a
// scene activates, from the static colliders on the chosen layers, or given geometry directly.
// The settings given here are the defaults; a scene with a NavigationSceneSettings uses its own
// while it is the active scene (its crowd capacity among them).
// Agents advance in LateStep with the scaled frame time, so a time scale of 0 freezes them.
class NavigationSystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Navigation; }
    // Fills `out` with what the mesh for `scene` is built from.
    using GeometrySource = std::function<void(Scene& scene, const NavigationSettings& settings, NavMeshGeometry& out)>;

    explicit NavigationSystem(NavigationSettings settings = {});
    ~NavigationSystem() override;

    // The current runtime's navigation, or null.
    static NavigationSystem* Find();

    // Replaces the mesh and the crowd; agents already enabled are placed on the new mesh.
    // False (and no mesh) when nothing in the geometry is walkable.
    bool Build(const NavMeshGeometry& geometry);
    void Clear();
    // The default source reads the physics world's static colliders.
    void SetGeometrySource(GeometrySource source) { _source = std::move(source); }

    const NavMesh* navMesh() const { return _mesh.get(); }
    // The settings in force: the active scene's, or the defaults.
    const NavigationSettings& settings() const { return _settings; }
    // How many agents the crowd takes at once (the active scene's setting).
    int crowdCapacity() const { return std::max(1, _settings.maxAgents); }
    int agentCount() const;  // agents in the crowd
    int pathSearches() const { return _pathSearches; }
    int meshBuilds() const { return _meshBuilds; }
    dtCrowd* crowd() const { return _crowd; }

    void LateStep(float dt) override;
    void SceneActivated(Scene& scene) override;

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Place(NavMeshAgent* agent, const glm::vec3& position);
    void PlaceAgentsOnMesh();
    NavigationSettings SettingsFor(Scene& scene) const;
    void RemakeCrowd();
    bool UseMesh(std::unique_ptr<NavMesh> mesh);
    void RemoveFromCrowd(NavMeshAgent* agent);
    void ApplyParams(NavMeshAgent* agent);
    bool SetDestination(NavMeshAgent* agent, const glm::vec3& target);
    void ResetPath(NavMeshAgent* agent);
    float RemainingDistance(const NavMeshAgent* agent) const;
    glm::vec3 Velocity(const NavMeshAgent* agent) const;
    void FollowAgent(NavMeshAgent* agent, float dt);
    void SeparateAgents();

    NavigationSettings _defaults;
    NavigationSettings _settings;
    GeometrySource _source;
    std::unique_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    std::vector<NavMeshAgent*> _agents;  // enabled agents, on the mesh or not
    int _pathSearches = 0;
    int _meshBuilds = 0;
    // Fingerprints of the geometry behind the current mesh and the one before it, for scene loads.
    std::uint64_t _meshFingerprint = 0;
    std::unique_ptr<NavMesh> _cachedMesh;
    std::uint64_t _cachedFingerprint = 0;
    // Scratch for the separation pass: agents sorted by x, and what the pair test reads of them in
    // the same order, side by side (the crowd's agents are large and scattered).
    struct SortKey {
        float x;
        dtCrowdAgent* agent;
    };
    struct Separated {
        float x, y, z, radius, height;
    };
    std::vector<SortKey> _sortKeys;
    std::vector<dtCrowdAgent*> _order;
    std::vector<Separated> _separated;
    std::vector<glm::vec2> _push;
};

}  // namespace engine
