/*
 * Keeps the runtime's lists of enabled, watched and kind-specific renderers and answers whether a
 * renderer is visible. Each renderer stores its own position in every list it has joined, with -1
 * for none, so leaving needs no search. Visibility is stored for watched renderers and worked out
 * on demand for the others.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeRegistry.h"

namespace engine {

Renderer::Lists* Renderer::CurrentLists() {
    return RuntimeRegistry::TryGet<Lists>();
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    // Outlives each call, as callers get a reference even with no runtime.
    static const std::vector<Renderer*> none;
    Lists* lists = CurrentLists();
    return lists ? lists->enabled : none;
}

void Renderer::Join(std::vector<Renderer*>& list, Renderer* r, int Renderer::*index) {
    r->*index = static_cast<int>(list.size());
    list.push_back(r);
}

// Swap-remove: hundreds of zombies come and go.
void Renderer::Leave(std::vector<Renderer*>& list, Renderer* r, int Renderer::*index) {
    Renderer* last = list.back();
    list[static_cast<std::size_t>(r->*index)] = last;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B]. If `r` is itself the
    // last, the -1 below must still win, so it's written at the end.
    last->*index = r->*index;
    list.pop_back();
    r->*index = -1;
}

bool Renderer::HasVisibilityListener(const GameObject& g) {
    for (const auto& c : g.components())
        if (c->IsAlive() && c->listensForVisibility()) return true;
    return false;
}

void Renderer::OnEnable() {
    if (_index >= 0) return;
    Lists* lists = CurrentLists();
    if (!lists) return;
    Join(lists->enabled, this, &Renderer::_index);
    if (_kind == Kind::Trail) Join(lists->trails, this, &Renderer::_kindIndex);
    else if (_kind == Kind::Particles) Join(lists->bursts, this, &Renderer::_kindIndex);
    // Enabled after 5 tests, a renderer counts as unseen until test 6 has run.
    _enabledAtPass = lists->passes;
    _visible = false;
    if (HasVisibilityListener(*gameObject())) Join(lists->watched, this, &Renderer::_watchIndex);
}

void Renderer::OnDisable() {
    _visible = false;
    // Makes a second call harmless, such as the destructor's after a normal disable.
    if (_index < 0) return;
    Lists* lists = CurrentLists();
    if (!lists) return;
    Leave(lists->enabled, this, &Renderer::_index);
    if (_kindIndex >= 0) Leave(_kind == Kind::Trail ? lists->trails : lists->bursts, this, &Renderer::_kindIndex);
    if (_watchIndex >= 0) Leave(lists->watched, this, &Renderer::_watchIndex);
}

void Renderer::Watch(Lists& lists, bool watch) {
    if (watch == (_watchIndex >= 0)) return;
    if (watch) {
        // Goes on from what it would have answered: a listener added now hears only of a change.
        _visible = SeenInLastView(lists);
        Join(lists.watched, this, &Renderer::_watchIndex);
    } else {
        Leave(lists.watched, this, &Renderer::_watchIndex);
        _visible = false;
    }
}

bool Renderer::SeenInLastView(const Lists& lists) const {
    return _enabledAtPass < lists.passes && lists.hasView && lists.cullingMask.Contains(gameObject()->layer()) &&
           lists.frustum.Intersects(bounds());
}

bool Renderer::isVisible() const {
    if (_watchIndex >= 0) return _visible;
    if (_index < 0) return false;
    const Lists* lists = CurrentLists();
    return lists && SeenInLastView(*lists);
}

}  // namespace engine
