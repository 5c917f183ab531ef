/*
 * Keeps one navmesh with one Detour crowd over it and ties both to the registered agents.
 * Activating a scene settles its settings, collects its geometry, then keeps, swaps back or builds
 * a mesh; a new crowd takes the agents in again through Place. LateStep then drives a frame:
 * outside moves are taken in, the crowd updates, overlaps are pushed apart and the results go to
 * the transforms. An agent's _crowdIndex is valid only for the present _crowd, so the code that
 * frees the crowd also sets it to -1. The crowd points into the mesh and must be freed before it.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSceneSettings.h"
#include "engine/nav/StaticColliderGeometry.h"

namespace engine {

namespace {

// A longer route is cut at this count, so its last polygon is not the target's and SetDestination
// marks the path partial.
constexpr int kMaxPath = 256;  // the crowd's corridors hold this many polygons
// Squared: targets within 0.001 units of each other count as the same.
constexpr float kSameDestination2 = 1e-6f;
// Pushing one pair apart can press an agent into a third, so a second pass works on the moved
// positions.
constexpr int kSeparationIterations = 2;
constexpr float kSlideLimit = 1.0f;  // farther jumps of a destination are searched afresh

glm::vec3 ToVec(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

// Hashes the raw bytes of the struct. That works because it holds only floats and so has no
// padding; a member that brought padding in could make equal settings hash differently, which the
// assertion does not catch.
std::uint64_t MeshSettingsFingerprint(const NavMeshSettings& s) {
    static_assert(std::is_trivially_copyable_v<NavMeshSettings>);
    std::uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(&s);
    for (std::size_t i = 0; i < sizeof s; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The dot product of two unit quaternions is the cosine of half the angle between them. Its
// absolute value is taken because q and -q are the same rotation, and the min keeps rounding above
// 1 out of acos. With 90 degrees to go and 2 allowed, the slerp factor is 2 / 90, about 0.022.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float c = std::min(1.0f, std::fabs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(c));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// Low, medium, good and high quality velocity sampling (adaptive divisions, rings, depth).
void SetAvoidancePresets(dtCrowd& crowd) {
    static const unsigned char kPresets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Slot 0 supplies the fields not set here. The first round rewrites it, but only in the
        // four fields that every round sets itself, so later rounds still copy the right rest.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = kPresets[i][0];
        p.adaptiveRings = kPresets[i][1];
        p.adaptiveDepth = kPresets[i][2];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

// The settings are kept twice: _defaults stays as given for scenes without their own, while
// _settings follows the active scene.
NavigationSystem::NavigationSystem(NavigationSettings settings)
    : _defaults(settings), _settings(settings), _source(&StaticColliderGeometry::Collect) {
    // Agents that woke before navigation existed join it now (they get on a mesh once one is built).
    if (Runtime* rt = Runtime::TryCurrent())
        for (NavMeshAgent* a : rt->FindObjectsOfType<NavMeshAgent>())
            if (a->isActiveAndEnabled() && !a->_system) Register(a);
}

// The components can outlive the system, so their links to it are cut. The crowd is freed here in
// the body, before the mesh member is destroyed.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : _agents) {
        a->_system = nullptr;
        a->_crowdIndex = -1;
        a->_slot = -1;
    }
    dtFreeCrowd(_crowd);
}

NavigationSystem* NavigationSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<NavigationSystem>() : nullptr;
}

// Agents stay registered and their objects stay where they are; they only lose their crowd index
// and path. The fingerprint goes to 0 with the mesh, and the cached mesh is left alone.
void NavigationSystem::Clear() {
    for (NavMeshAgent* a : _agents) {
        a->_crowdIndex = -1;
        a->_hasPath = false;
        a->_braking = false;
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _mesh.reset();
    _meshFingerprint = 0;
}

// The old mesh goes first, so a failed build leaves no mesh rather than an outdated one. The
// fingerprint remains 0 here; SceneActivated sets it after success.
bool NavigationSystem::Build(const NavMeshGeometry& geometry) {
    Clear();
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(geometry, _settings.mesh);
    if (!mesh) return false;
    ++_meshBuilds;
    return UseMesh(std::move(mesh));
}

// Takes ownership of the mesh. Callers must have run Clear, since _crowd is overwritten without
// being freed. If the crowd cannot be made, the mesh is dropped too, so a mesh is not left without
// its crowd.
bool NavigationSystem::UseMesh(std::unique_ptr<NavMesh> mesh) {
    _mesh = std::move(mesh);
    _crowd = dtAllocCrowd();
    if (!_crowd || !_crowd->init(std::max(1, _settings.maxAgents), _settings.maxAgentRadius, _mesh->detourNavMesh())) {
        Log::Error("NavigationSystem: the crowd could not be created");
        Clear();
        return false;
    }
    // Must follow init, which fills the avoidance slots with Detour's own defaults.
    SetAvoidancePresets(*_crowd);
    PlaceAgentsOnMesh();
    return true;
}

void NavigationSystem::PlaceAgentsOnMesh() {
    for (NavMeshAgent* a : _agents) {
        const glm::vec3 p = a->transform()->position();
        // Place snaps the object to the mesh, so its present position may be a product of the old
        // mesh. An object that woke at height 6 and was snapped to an old floor at 3 is looked up
        // again from 6, unless the crowd has stepped it or something else has moved it. The exact
        // comparison works because _lastWritten was read back from the transform.
        const bool untouched = !a->_steppedSincePlaced && p == a->_lastWritten;
        Place(a, untouched ? a->_placedFrom : p);
    }
}

// Works on a copy: a bad value is logged and replaced by the system's default, one field at a
// time, and the scene's other settings still count.
NavigationSettings NavigationSystem::SettingsFor(Scene& scene) const {
    const NavigationSceneSettings* own = nullptr;
    for (GameObject* root : scene.GetRootGameObjects())
        if ((own = root->GetComponentInChildren<NavigationSceneSettings>())) break;
    if (!own) return _defaults;
    NavigationSettings s = own->settings;
    const std::string where = "NavigationSceneSettings of \"" + scene.name() + "\": ";
    if (s.maxAgents < 1 || s.maxAgents > NavigationSettings::kMaxAgentsLimit) {
        Log::Error(where + "maxAgents " + std::to_string(s.maxAgents) + " is not within 1 to " +
                   std::to_string(NavigationSettings::kMaxAgentsLimit) + "; using " +
                   std::to_string(_defaults.maxAgents));
        s.maxAgents = _defaults.maxAgents;
    }
    // NaN compares false with <= 0, so it needs the isfinite test to be caught.
    if (!std::isfinite(s.maxAgentRadius) || s.maxAgentRadius <= 0.0f) {
        Log::Error(where + "maxAgentRadius " + std::to_string(s.maxAgentRadius) + " is not a positive number; using " +
                   std::to_string(_defaults.maxAgentRadius));
        s.maxAgentRadius = _defaults.maxAgentRadius;
    }
    return s;
}

// The same mesh under a crowd of another size: the agents join the new crowd where they stand.
void NavigationSystem::RemakeCrowd() {
    if (!_mesh) return;
    // Moved out first because Clear would destroy the mesh; the fingerprint is saved for the same
    // reason. The agents lose their paths, since Place drops them.
    std::unique_ptr<NavMesh> mesh = std::move(_mesh);
    const std::uint64_t print = _meshFingerprint;
    Clear();
    if (UseMesh(std::move(mesh))) _meshFingerprint = print;
}

void NavigationSystem::SceneActivated(Scene& scene) {
    const NavigationSettings wanted = SettingsFor(scene);
    // Capacity and largest radius are fixed when a crowd is initialised, so a change in either
    // needs a new crowd even over the same mesh.
    const bool crowdChanged =
        wanted.maxAgents != _settings.maxAgents || wanted.maxAgentRadius != _settings.maxAgentRadius;
    _settings = wanted;
    // Without a geometry source the mesh in place is kept, whatever the scene holds.
    if (!_source) {
        if (crowdChanged) RemakeCrowd();
        return;
    }
    NavMeshGeometry geometry;
    _source(scene, _settings, geometry);
    // A restart loads the same static world again (with an empty scene in between): keep the
    // last meshes instead of voxelising the world anew.
    const std::uint64_t print = geometry.Fingerprint() ^ MeshSettingsFingerprint(_settings.mesh);
    if (_mesh && _crowd && print == _meshFingerprint) {
        if (crowdChanged) RemakeCrowd();
        else PlaceAgentsOnMesh();
        return;
    }
    // Taken out before the current mesh goes in, so the two can trade places. Going from level A
    // to an empty scene caches A; loading A again finds its fingerprint here and skips the build.
    // A cached mesh that does not match is dropped when this call ends.
    std::unique_ptr<NavMesh> cached = std::move(_cachedMesh);
    const std::uint64_t cachedPrint = _cachedFingerprint;
    if (_mesh) {
        _cachedFingerprint = _meshFingerprint;
        // Has to happen before Clear, which would otherwise destroy the mesh.
        _cachedMesh = std::move(_mesh);
    }
    Clear();
    if (cached && print == cachedPrint) {
        if (UseMesh(std::move(cached))) _meshFingerprint = print;
        return;
    }
    if (Build(geometry)) _meshFingerprint = print;
}

// Counts agents in the crowd, not those merely registered and waiting for a mesh.
int NavigationSystem::agentCount() const {
    return static_cast<int>(
        std::count_if(_agents.begin(), _agents.end(), [](const NavMeshAgent* a) { return a->_crowdIndex >= 0; }));
}

// Expects an agent that is not listed yet. Without a crowd, Place only records its position, and
// the agent joins when a mesh arrives.
void NavigationSystem::Register(NavMeshAgent* agent) {
    agent->_system = this;
    agent->_slot = static_cast<int>(_agents.size());
    _agents.push_back(agent);
    Place(agent, agent->transform()->position());
}

void NavigationSystem::Unregister(NavMeshAgent* agent) {
    RemoveFromCrowd(agent);
    const int slot = agent->_slot;
    if (slot >= 0 && slot < static_cast<int>(_agents.size()) && _agents[slot] == agent) {
        // The last agent fills the gap: with slots 0 to 3, removing slot 1 moves the agent of slot
        // 3 there. List order is therefore not stable. If the agent is itself the last, it is
        // written over itself and its slot is reset below.
        _agents[slot] = _agents.back();
        _agents[slot]->_slot = slot;
        _agents.pop_back();
    }
    agent->_system = nullptr;
    agent->_slot = -1;
    agent->_hasPath = false;
    agent->_partial = false;
    agent->_braking = false;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent* agent) {
    if (agent->_crowdIndex >= 0 && _crowd) _crowd->removeAgent(agent->_crowdIndex);
    agent->_crowdIndex = -1;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool braking, float maxRadius) {
    dtCrowdAgentParams p{};
    // The crowd and the separation pass both rely on no radius exceeding the maximum: with a
    // maximum of 0.6, an agent of 0.8 takes part as 0.6. The ranges below scale with the clamped
    // value, so 0.5 gives 1.5 and 15.
    p.radius = std::clamp(a.radius(), 0.01f, maxRadius);
    p.height = std::max(a.height(), 0.01f);
    p.maxAcceleration = std::max(a.acceleration(), 0.0f);
    p.maxSpeed = braking ? 0.0f : std::max(a.speed(), 0.0f);
    p.collisionQueryRange = p.radius * 3.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Sampling velocities around a zero speed only divides by it.
    if (a.obstacleAvoidanceQuality() > 0 && !braking) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Quality 1 to 4 selects preset 0 to 3. Quality 0 also lands on 0, but then the avoidance flag
    // above is not set.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a.obstacleAvoidanceQuality() - 1, 0, 3));
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}
}  // namespace

// The crowd holds its own copy of the parameters, so a change to _braking, _isStopped or a size or
// speed takes effect only through this call.
void NavigationSystem::ApplyParams(NavMeshAgent* agent) {
    if (!_crowd || agent->_crowdIndex < 0) return;
    const dtCrowdAgentParams p = ParamsOf(*agent, agent->_braking || agent->_isStopped, _settings.maxAgentRadius);
    _crowd->updateAgentParameters(agent->_crowdIndex, &p);
}

// State is reset before anything can fail, so an agent that finds no mesh or no room stays
// registered, outside the crowd and without a path. _placedFrom keeps the requested point for
// PlaceAgentsOnMesh.
void NavigationSystem::Place(NavMeshAgent* agent, const glm::vec3& position) {
    RemoveFromCrowd(agent);
    agent->_hasPath = false;
    agent->_partial = false;
    agent->_braking = false;
    agent->_placedFrom = position;
    agent->_steppedSincePlaced = false;
    agent->_lastWritten = agent->transform()->position();
    if (!_crowd) return;
    glm::vec3 onMesh;
    if (!_mesh->SamplePosition(position, _settings.placementExtents, &onMesh)) {
        Log::Warning("NavMeshAgent \"" + agent->gameObject()->name() + "\" is not close enough to the NavMesh");
        return;
    }
    const dtCrowdAgentParams p = ParamsOf(*agent, agent->_isStopped, _settings.maxAgentRadius);
    const int index = _crowd->addAgent(&onMesh.x, &p);
    if (index < 0) {
        Log::Error("NavMeshAgent \"" + agent->gameObject()->name() + "\" refused: the crowd is full (" +
                   std::to_string(_settings.maxAgents) + " agents)");
        return;
    }
    agent->_crowdIndex = index;
    Transform* t = agent->transform();
    t->SetPosition(onMesh);
    // Read back instead of copied from onMesh, because the transform may round the value and
    // LateStep compares with what position() returns.
    agent->_lastWritten = t->position();
}

bool NavigationSystem::SetDestination(NavMeshAgent* agent, const glm::vec3& target) {
    if (!_crowd || agent->_crowdIndex < 0) return false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->_crowdIndex);
    // Only a walking agent has a corridor on the mesh from which a path can start.
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    if (agent->_hasPath) {
        const glm::vec3 d = target - agent->_destination;
        if (glm::dot(d, d) <= kSameDestination2) return true;
    }

    dtNavMeshQuery* query = _mesh->detourQuery();
    // Filter 0 is the one ParamsOf gives the agents, so the search and the crowd agree on what is
    // passable.
    const dtQueryFilter* filter = _crowd->getFilter(0);
    dtPolyRef endRef = 0;
    float end[3];
    const glm::vec3 near = _mesh->agentExtents();
    query->findNearestPoly(&target.x, &near.x, filter, &endRef, end);
    // The wide box covers many more polygons, so it is tried only when the small one finds
    // nothing.
    if (!endRef) query->findNearestPoly(&target.x, &_settings.destinationExtents.x, filter, &endRef, end);
    if (!endRef) return false;

    // Only the horizontal gap counts, so a target above the floor is not off the mesh. The mesh is
    // shrunk away from walls by the agent radius, hence the allowance: with radius 0.5 and cell
    // size 0.2, a target up to 0.7 outside still counts as reached.
    const bool clamped = Horizontal(ToVec(end), target) > agent->radius() + _settings.mesh.cellSize;
    // A destination that moved a little (a chased target) slides the end of the path along the
    // surface instead of searching again.
    if (agent->_hasPath && !agent->_partial && !clamped && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getPathCount() > 0 && glm::length(target - agent->_destination) < kSlideLimit) {
        // The slide can stop at a wall or on another polygon. It is accepted only if it ends at
        // the wanted point and polygon; otherwise the full search below replaces the corridor it
        // has altered.
        if (ag->corridor.moveTargetPosition(end, query, filter) &&
            Horizontal(ToVec(ag->corridor.getTarget()), ToVec(end)) < 1e-3f && ag->corridor.getLastPoly() == endRef) {
            ag->targetRef = endRef;
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            agent->_destination = target;
            return true;
        }
    }

    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus st =
        query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, path, &count, kMaxPath);
    ++_pathSearches;
    if (dtStatusFailed(st) || count == 0) return false;
    // When the target cannot be reached, findPath leads to the polygon nearest to it. The end
    // point must lie on the path's last polygon, so it is moved there.
    const bool unreachable = path[count - 1] != endRef;
    if (unreachable) query->closestPointOnPoly(path[count - 1], end, end, nullptr);

    // Hand the crowd a finished path: its own request would search only a few polygons per
    // frame and queue the rest behind every other agent.
    ag->corridor.setCorridor(end, path, count);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = path[count - 1];
    dtVcopy(ag->targetPos, end);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // The old corners belong to the former path. With none, RemainingDistance uses the straight
    // line until the next crowd update.
    ag->ncorners = 0;

    agent->_destination = target;
    agent->_hasPath = true;
    agent->_partial = unreachable || clamped;
    // A braking agent has a crowd speed of zero and would not set off on the new path. One stopped
    // through _isStopped stays at zero, as ApplyParams looks at both flags.
    if (agent->_braking) {
        agent->_braking = false;
        ApplyParams(agent);
    }
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent* agent) {
    if (_crowd && agent->_crowdIndex >= 0) _crowd->resetMoveTarget(agent->_crowdIndex);
    agent->_hasPath = false;
    agent->_partial = false;
    // FollowAgent returns early without a path, so it would not lift the brake itself.
    if (agent->_braking) {
        agent->_braking = false;
        ApplyParams(agent);
    }
}

// Adds up the legs through the corners the crowd has at hand, then a straight line if they do not
// reach the end. From (0,0,0) through (3,0,0) and (3,0,4) to a target at (3,0,10) that is 3 + 4 +
// 6 = 13. The last part can be too short, never too long.
float NavigationSystem::RemainingDistance(const NavMeshAgent* agent) const {
    if (!_crowd || agent->_crowdIndex < 0 || !agent->_hasPath) return 0.0f;
    const dtCrowdAgent* ag = _crowd->getAgent(agent->_crowdIndex);
    const glm::vec3 end = ToVec(ag->corridor.getTarget());
    glm::vec3 prev = ToVec(ag->npos);
    // Corners are refreshed by the crowd update; until then the straight line is the best guess.
    if (ag->ncorners == 0) return glm::length(end - prev);
    float d = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 c = ToVec(&ag->cornerVerts[i * 3]);
        d += glm::length(c - prev);
        prev = c;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::length(end - prev);
    return d;
}

glm::vec3 NavigationSystem::Velocity(const NavMeshAgent* agent) const {
    if (!_crowd || agent->_crowdIndex < 0) return glm::vec3(0.0f);
    return ToVec(_crowd->getAgent(agent->_crowdIndex)->vel);
}

void NavigationSystem::LateStep(float dt) {
    if (!_crowd || dt <= 0.0f) return;
    // Someone else moved an agent's object: the agent follows it (onto the mesh), keeping its goal.
    for (NavMeshAgent* a : _agents) {
        if (a->_crowdIndex < 0) continue;
        const glm::vec3 p = a->transform()->position();
        const glm::vec3 d = p - a->_lastWritten;
        // Squared, so shifts up to 0.0001 units pass as rounding.
        if (glm::dot(d, d) <= 1e-8f) continue;
        // Place drops the path, so it is noted beforehand. If the new position has no mesh near
        // it, SetDestination fails and the agent is left without one.
        const bool hadPath = a->_hasPath;
        const glm::vec3 goal = a->_destination;
        Place(a, p);
        if (hadPath) SetDestination(a, goal);
    }
    _crowd->update(dt, nullptr);
    // Runs between the update and FollowAgent, so the transforms receive the separated positions.
    SeparateAgents();
    for (NavMeshAgent* a : _agents)
        if (a->_crowdIndex >= 0) FollowAgent(a, dt);
}

// The crowd only looks at a few neighbours found through a coarse grid, so in a dense crowd some
// overlaps slip through; this pass pushes every overlapping pair apart, staying on the mesh.
void NavigationSystem::SeparateAgents() {
    _sortKeys.clear();
    for (NavMeshAgent* a : _agents)
        if (a->_crowdIndex >= 0) {
            dtCrowdAgent* ag = _crowd->getEditableAgent(a->_crowdIndex);
            _sortKeys.push_back({ag->npos[0], ag});
        }
    if (_sortKeys.size() < 2) return;
    // The same comparisons as on the agents themselves, so the same order, without a look at two
    // agents per comparison.
    std::sort(_sortKeys.begin(), _sortKeys.end(), [](const SortKey& a, const SortKey& b) { return a.x < b.x; });
    _order.clear();
    for (const SortKey& k : _sortKeys) _order.push_back(k.agent);
    // Radii are clamped to the maximum, so two agents this far apart in x cannot overlap. With the
    // list sorted by x, the inner loop can stop at the first such neighbour.
    const float reach = 2.0f * _settings.maxAgentRadius;
    dtNavMeshQuery* query = _mesh->detourQuery();
    const dtQueryFilter* filter = _crowd->getFilter(0);
    for (int iteration = 0; iteration < kSeparationIterations; ++iteration) {
        // Pushes are summed over a snapshot of the positions and applied afterwards, so a pair's
        // result does not depend on which pairs came before it.
        _push.assign(_order.size(), glm::vec2(0.0f));
        _separated.clear();
        for (const dtCrowdAgent* ag : _order)
            _separated.push_back({ag->npos[0], ag->npos[1], ag->npos[2], ag->params.radius, ag->params.height});
        for (std::size_t i = 0; i < _separated.size(); ++i) {
            const Separated& a = _separated[i];
            for (std::size_t j = i + 1; j < _separated.size(); ++j) {
                const Separated& b = _separated[j];
                const float dx = b.x - a.x;
                if (dx >= reach) break;
                const float dz = b.z - a.z;
                const float r = a.radius + b.radius;
                const float d2 = dx * dx + dz * dz;
                // Agents are upright cylinders standing on their positions: two of height 2 pass
                // each other freely once their floors are 2 or more apart.
                if (d2 >= r * r || std::fabs(b.y - a.y) >= (a.height + b.height) * 0.5f) continue;
                const float d = std::sqrt(d2);
                // Agents on the same spot part along a direction that differs from pair to pair.
                glm::vec2 dir = d > 1e-4f ? glm::vec2(dx, dz) / d
                                          : glm::vec2(std::cos(static_cast<float>(i * 7 + j)),
                                                      std::sin(static_cast<float>(i * 7 + j)));
                // Each side takes half the overlap: radii of 0.5 at a distance of 0.8 overlap by
                // 0.2, so each moves 0.1.
                const glm::vec2 half = dir * ((r - d) * 0.5f);
                _push[i] -= half;
                _push[j] += half;
            }
        }
        for (std::size_t i = 0; i < _order.size(); ++i) {
            if (_push[i] == glm::vec2(0.0f)) continue;
            dtCrowdAgent* ag = _order[i];
            const float to[3] = {ag->npos[0] + _push[i].x, ag->npos[1], ag->npos[2] + _push[i].y};
            // The corridor moves along the surface, so a wall can hold the agent back. npos takes
            // the point actually reached, which keeps the two in step.
            if (ag->corridor.movePosition(to, query, filter)) dtVcopy(ag->npos, ag->corridor.getPos());
        }
    }
}

void NavigationSystem::FollowAgent(NavMeshAgent* agent, float dt) {
    const dtCrowdAgent* ag = _crowd->getAgent(agent->_crowdIndex);
    Transform* t = agent->transform();
    t->SetPosition(ToVec(ag->npos));
    agent->_lastWritten = t->position();
    agent->_steppedSincePlaced = true;

    // Turning uses horizontal motion only, so slopes do not tilt the object. Below 0.01 units per
    // second the direction is mostly noise and is ignored.
    const glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::dot(flat, flat) > 1e-4f && agent->_angularSpeed > 0.0f) {
        t->SetRotation(RotateTowards(t->rotation(), Transform::LookRotation(flat), agent->_angularSpeed * dt));
    } else if (agent->_braking && agent->_hasPath && agent->_angularSpeed > 0.0f) {
        // At rest short of its destination (the crowd or the stopping distance holds it there),
        // it turns to face it: one pushed round by the others would stand with its back to it.
        glm::vec3 to = agent->_destination - t->position();
        to.y = 0.0f;
        if (glm::dot(to, to) > 1e-4f)
            t->SetRotation(RotateTowards(t->rotation(), Transform::LookRotation(to), agent->_angularSpeed * dt));
    }

    if (!agent->_hasPath) return;
    // Brake so as to come to rest just inside the stopping distance (the crowd itself only slows
    // down right at the end of the path); start again only once pushed clearly out of it.
    float stop = 0.05f;
    if (agent->_stoppingDistance > 0.0f) {
        const float v = glm::length(ToVec(ag->vel));
        const float a = std::max(agent->_acceleration, 0.01f);
        // Adds the braking distance v * v / (2 * a) and takes off one frame of travel, so braking
        // starts late enough to end inside. With stopping distance 2, speed 3.5, acceleration 8
        // and dt 0.02 that is 2 + 0.766 - 0.07, about 2.7.
        stop = std::max(agent->_stoppingDistance + v * v / (2.0f * a) - v * dt, 0.05f);
    }
    // Keeps the agent from flickering between braking and moving. With radius 0.5 the margin is
    // 0.225, so one resting at stopping distance 2 starts again only beyond 2.225.
    const float margin = agent->_braking ? 0.1f + agent->_radius * 0.25f : 0.0f;
    const bool brake = ag->targetState == DT_CROWDAGENT_TARGET_VALID && RemainingDistance(agent) <= stop + margin;
    // The crowd's parameters are rewritten only when the state flips, not every frame.
    if (brake != agent->_braking) {
        agent->_braking = brake;
        ApplyParams(agent);
    }
}

}  // namespace engine
