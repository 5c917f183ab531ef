/*
 * Keeps the running runtime's enabled lights in enable order, so that main() can return the
 * earliest one still enabled.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The running runtime's enabled lights, in enable order.
struct EnabledLights {
    std::vector<Light*> list;
};
std::vector<Light*>* Enabled() {
    auto* lights = RuntimeRegistry::TryGet<EnabledLights>();
    return lights ? &lights->list : nullptr;
}
void Remove(Light* l) {
    if (auto* list = Enabled()) std::erase(*list, l);
}
}  // namespace

void Light::OnEnable() {
    auto* list = Enabled();
    if (!list) return;
    // Enabling again moves the light to the back without duplicating it, which can change which
    // light is main.
    std::erase(*list, this);
    list->push_back(this);
}

// Covers a light destroyed while enabled, whose raw pointer would otherwise dangle in the list.
Light::~Light() {
    Remove(this);
}

void Light::OnDisable() {
    Remove(this);
}

Light* Light::main() {
    const auto* list = Enabled();
    return list && !list->empty() ? list->front() : nullptr;
}

glm::vec3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
