// Trigger enter and exit: worked out from Bullet's contacts once its step is over, queued, then
// delivered in a fixed order, so a handler never runs while Bullet or our own lists are mid-change.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

PairKey Key(const Collider* a, const Collider* b) {
    return {std::min(a->instanceId(), b->instanceId()), std::max(a->instanceId(), b->instanceId())};
}

// Every component of `self`'s object hears it, disabled ones too; one destroyed meanwhile does not.
void Send(Collider* self, Collider* other, bool enter) {
    GameObject* g = self->gameObject();
    std::vector<Component*> list;
    std::vector<std::shared_ptr<const bool>> alive;
    list.reserve(g->components().size());
    alive.reserve(g->components().size());
    for (auto& c : g->components()) {
        list.push_back(c.get());
        alive.push_back(c->AliveFlag());
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!*alive[i]) continue;
        Component* c = list[i];
        if (enter) GuardedCall(c, "OnTriggerEnter", [c, other] { c->OnTriggerEnter(other); });
        else GuardedCall(c, "OnTriggerExit", [c, other] { c->OnTriggerExit(other); });
    }
}
}  // namespace

void PhysicsWorld::Impl::CollectTriggerEvents() {
    struct Touch {
        PairKey key;
        Collider* a;  // the lower id
        Collider* b;
    };
    std::vector<Touch> touching;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        ColliderProxy* a = AsCollider(m->getBody0());
        ColliderProxy* b = AsCollider(m->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        bool touches = false;
        for (int k = 0; k < m->getNumContacts() && !touches; ++k)
            touches = m->getContactPoint(k).getDistance() <= 0.0f;
        if (!touches) continue;
        Collider* ca = a->collider;
        Collider* cb = b->collider;
        if (ca->instanceId() > cb->instanceId()) std::swap(ca, cb);
        touching.push_back({Key(ca, cb), ca, cb});
    }
    std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   touching.end());
    auto isTouching = [&](const PairKey& key) {
        return std::binary_search(touching.begin(), touching.end(), Touch{key, nullptr, nullptr},
                                  [](const Touch& x, const Touch& y) { return x.key < y.key; });
    };
    // Pairs that only a continuous body's sweep found: the body passed through them during the
    // step. They come after the others, in the order the body met them, so a bullet hears the wall
    // before the zombie behind it; next step, not touching any more, they end.
    std::stable_sort(sweptTouches.begin(), sweptTouches.end(),
                     [](const SweptTouch& x, const SweptTouch& y) { return x.fraction < y.fraction; });
    std::vector<Touch> swept;
    auto wasSwept = [&](const PairKey& key) {
        return std::any_of(swept.begin(), swept.end(), [&](const Touch& t) { return t.key == key; });
    };
    for (const SweptTouch& s : sweptTouches) {
        const PairKey key = Key(s.a, s.b);
        if (!isTouching(key) && !wasSwept(key)) swept.push_back({key, s.a, s.b});
    }
    sweptTouches.clear();
    // Exits first, then enters, each in key order: the map and the sorted list give that order.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (isTouching(it->first) || wasSwept(it->first)) {
            ++it;
            continue;
        }
        const TriggerPair& p = it->second;
        pendingEvents.push_back({it->first, p.a, p.b, false, p.aEntered, p.bEntered});
        it = pairs.erase(it);
    }
    for (const Touch& t : touching)
        if (!pairs.count(t.key)) pendingEvents.push_back({t.key, t.a, t.b, true, true, true});
    for (const Touch& t : swept)
        if (!pairs.count(t.key)) pendingEvents.push_back({t.key, t.a, t.b, true, true, true});
}

void PhysicsWorld::Impl::DeliverTriggerEvents() {
    if (delivering) return;  // the running delivery reaches the new events too
    delivering = true;
    // Handlers may queue more (exits of colliders they disable): those run after the rest.
    for (std::size_t i = 0; i < pendingEvents.size(); ++i) {
        const TriggerEvent e = pendingEvents[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (!e.enter) {
            if (e.toA) Send(a, b, false);
            if (e.toB && e.a.get() && e.b.get()) Send(b, a, false);
            continue;
        }
        // An earlier handler may have taken either side out of the world, or the pair may be
        // known already.
        if (!a->_proxy || !b->_proxy || a->_proxy->changes != &changes || b->_proxy->changes != &changes)
            continue;
        auto [it, added] = pairs.try_emplace(e.key, TriggerPair{e.a, e.b, true, false});
        if (!added) continue;
        Send(a, b, true);
        // The first side's handlers may have ended the pair: the second never hears of it then.
        auto still = pairs.find(e.key);
        if (still == pairs.end() || !e.a.get() || !e.b.get()) continue;
        still->second.bEntered = true;
        Send(b, a, true);
    }
    pendingEvents.clear();
    delivering = false;
}

void PhysicsWorld::Impl::EndPairsOf(Collider* c, bool notify) {
    // By id: a collider being destroyed may read as dead already.
    const std::uint64_t id = c->instanceId();
    for (auto it = pairs.begin(); it != pairs.end();) {
        const TriggerPair& p = it->second;
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        if (notify) pendingEvents.push_back({it->first, p.a, p.b, false, p.aEntered, p.bEntered});
        it = pairs.erase(it);
    }
    if (notify) DeliverTriggerEvents();
}

}  // namespace engine
