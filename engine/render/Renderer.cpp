#include "engine/render/Renderer.h"

namespace engine {

void Renderer::OnEnable() {
    if (_index >= 0) return;
    _index = static_cast<int>(s_enabled.size());
    s_enabled.push_back(this);
}

void Renderer::OnDisable() {
    if (_index < 0) return;
    // Swap-remove: hundreds of zombies come and go.
    Renderer* last = s_enabled.back();
    s_enabled[_index] = last;
    last->_index = _index;
    s_enabled.pop_back();
    _index = -1;
    _visible = false;
}

}  // namespace engine
