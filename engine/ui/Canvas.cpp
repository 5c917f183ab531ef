/*
 * Keeps a list of awoken canvases in the running runtime, from which the draw order is filtered
 * and sorted anew on each call. Without a runtime, registering and removing do nothing and no
 * roots are returned. Separately, each canvas caches its subtree's layout groups until its
 * object's hierarchy version changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
// The running runtime's canvases, awoken and not yet destroyed.
struct Canvases {
    std::vector<Canvas*> all;
    unsigned long long lastSerial = 0;
};
void Remove(Canvas* c) {
    if (auto* canvases = RuntimeRegistry::TryGet<Canvases>()) std::erase(canvases->all, c);
}
}  // namespace

void Canvas::Awake() {
    auto* canvases = RuntimeRegistry::TryGet<Canvases>();
    if (!canvases) return;
    // A repeated Awake takes a new serial, so the canvas moves behind its ties, but the search
    // below keeps it listed once.
    _serial = ++canvases->lastSerial;
    if (std::find(canvases->all.begin(), canvases->all.end(), this) == canvases->all.end())
        canvases->all.push_back(this);
}

void Canvas::OnDestroy() {
    Remove(this);
}

Canvas::~Canvas() {
    // Erasing an absent pointer does nothing, so this may follow OnDestroy.
    Remove(this);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    auto* canvases = RuntimeRegistry::TryGet<Canvases>();
    if (!canvases) return out;
    for (Canvas* c : canvases->all)
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The serial settles every tie, so no sort needs to be stable (nor to allocate).
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        // World space wins before sortOrder is compared: a world-space canvas at 5 precedes a
        // screen-space one at 0.
        if (aw != bw) return aw;
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->_serial < b->_serial;
    });
    return out;
}

const std::vector<VerticalLayoutGroup*>& Canvas::LayoutGroupsInSubtree() const {
    const std::uint32_t version = gameObject()->hierarchyVersion();
    // The flag forces the first search, since a version of 0 would match the initial
    // _layoutGroupsVersion.
    if (!_layoutGroupsKept || version != _layoutGroupsVersion) {
        _layoutGroups.clear();
        gameObject()->GetComponentsInChildren(_layoutGroups, true);
        _layoutGroupsVersion = version;
        _layoutGroupsKept = true;
    }
    return _layoutGroups;
}

}  // namespace engine
