#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Canvas::Awake() {
    _serial = ++s_nextSerial;
    if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void Canvas::OnDestroy() { std::erase(s_all, this); }

Canvas::~Canvas() { std::erase(s_all, this); }

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : s_all)
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        if (aw != bw) return aw;
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->_serial < b->_serial;
    });
    return out;
}

}  // namespace engine
