#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The sun: shines along its transform's forward direction. Only the first enabled light lights
// the scene.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    // The running runtime's; none without one.
    static Light* main();
    glm::vec3 direction() const;
};

}  // namespace engine
