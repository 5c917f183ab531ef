#include "engine/render/Renderer.h"

#include "engine/core/RuntimeRegistry.h"

namespace engine {

namespace {
struct EnabledRenderers {
    std::vector<Renderer*> list;
};
}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    static const std::vector<Renderer*> none;
    auto* renderers = RuntimeRegistry::TryGet<EnabledRenderers>();
    return renderers ? renderers->list : none;
}

void Renderer::OnEnable() {
    if (_index >= 0) return;
    auto* renderers = RuntimeRegistry::TryGet<EnabledRenderers>();
    if (!renderers) return;
    _index = static_cast<int>(renderers->list.size());
    renderers->list.push_back(this);
}

void Renderer::OnDisable() {
    _visible = false;
    if (_index < 0) return;
    auto* renderers = RuntimeRegistry::TryGet<EnabledRenderers>();
    if (!renderers) return;
    // Swap-remove: hundreds of zombies come and go.
    auto& list = renderers->list;
    Renderer* last = list.back();
    list[static_cast<std::size_t>(_index)] = last;
    last->_index = _index;
    list.pop_back();
    _index = -1;
}

}  // namespace engine
