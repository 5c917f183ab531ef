#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void Light::OnEnable() {
    std::erase(s_enabled, this);
    s_enabled.push_back(this);
}

Light::~Light() { std::erase(s_enabled, this); }

void Light::OnDisable() { std::erase(s_enabled, this); }

Light* Light::main() { return s_enabled.empty() ? nullptr : s_enabled.front(); }

glm::vec3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
