/*
 * Forwards static queries to the current PhysicsWorld and keeps gravity, the trigger default and
 * the layer matrix in one settings object held by RuntimeRegistry. Reads go through Settings(),
 * which falls back to constant defaults; writes look the object up themselves and do nothing when
 * it is absent. Matrix edits also raise a version number, which is how a change becomes visible to
 * code that caches filtering results.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/core/RuntimeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    std::array<std::uint32_t, Layers::kCount> ignore{};  // bit b of row a: a and b pass through each other
    unsigned matrixVersion = 0;
};
const PhysicsSettings kDefaults{};

// Looked up on each call, so no reference to one runtime's settings is kept here after that
// runtime ends.
const PhysicsSettings& Settings() {
    const PhysicsSettings* s = RuntimeRegistry::TryGet<PhysicsSettings>();
    return s ? *s : kDefaults;
}

// Guards both the row index into `ignore` and the bit shift, neither of which tolerates a negative
// or too large layer.
bool ValidLayer(int l) {
    return l >= 0 && l < Layers::kCount;
}
}  // namespace

// With no world the call returns false before `hit` is touched, so it keeps the caller's old
// contents.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    if (auto* w = PhysicsWorld::Current()) w->OverlapSphere(center, radius, mask, triggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Ref<Collider>> results,
                                   LayerMask mask, QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    if (!w || results.empty()) return 0;
    // Per-thread scratch: its capacity survives between calls, so repeated queries seldom need to
    // grow it.
    thread_local std::vector<Ref<Collider>> found;
    found.clear();
    w->OverlapSphere(center, radius, mask, triggers, found);
    // The full result is gathered first, then cut: 5 found with room for 3 copies 3, and with 2
    // found the third slot keeps its old value.
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    found.clear();  // hold no liveness flags between calls
    return static_cast<int>(n);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    auto* w = PhysicsWorld::Current();
    return w && w->CheckSphere(center, radius, mask, triggers);
}

glm::vec3 Physics::gravity() {
    return Settings().gravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (auto* s = RuntimeRegistry::TryGet<PhysicsSettings>()) s->gravity = gravity;
}

bool Physics::queriesHitTriggers() {
    return Settings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* s = RuntimeRegistry::TryGet<PhysicsSettings>()) s->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto* s = RuntimeRegistry::TryGet<PhysicsSettings>();
    if (!s || !ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: for layers 3 and 5, row 3 gets bit 5
        // and row 5 gets bit 3.
        s->ignore[a] |= 1u << b;
        s->ignore[b] |= 1u << a;
    } else {
        s->ignore[a] &= ~(1u << b);
        s->ignore[b] &= ~(1u << a);
    }
    ++s->matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Reading row `a` alone is enough because both rows are always written together; an invalid
    // layer reads as not ignored.
    return ValidLayer(a) && ValidLayer(b) && ((Settings().ignore[a] >> b) & 1u);
}

void Physics::ResetLayerCollisions() {
    auto* s = RuntimeRegistry::TryGet<PhysicsSettings>();
    if (!s) return;
    s->ignore.fill(0);
    // Raised rather than zeroed, so a reader holding the earlier number sees that the matrix
    // changed.
    ++s->matrixVersion;
}

unsigned Physics::layerMatrixVersion() {
    return Settings().matrixVersion;
}

}  // namespace engine
