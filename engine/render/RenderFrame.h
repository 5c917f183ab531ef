#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Everything one frame draws, gathered from the scene without touching GL, so a backend only
// uploads and draws, and tests can look at the batches headless.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
};

struct MeshBatch {
    PrimitiveType mesh = PrimitiveType::Cube;
    bool transparent = false;
    std::vector<MeshInstance> instances;
};

// Unlit, blended triangles: lines, trails, particles.
struct EffectVertex {
    glm::vec3 position;
    glm::vec4 color;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    std::array<int, 4> viewport{0, 0, 1, 1};  // pixels: x, y (bottom-left), width, height
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 clearColor{0.0f};
    std::vector<MeshBatch> batches;  // opaque first, then transparent
    std::vector<EffectVertex> effects;
};

struct RenderFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};  // black when there is no light
    glm::vec3 ambient{0.0f};
    bool fog = false;
    int fogMode = 0;
    glm::vec3 fogColor{0.0f};
    float fogDensity = 0.0f, fogStart = 0.0f, fogEnd = 0.0f;
    std::vector<CameraView> views;  // in camera draw order; empty: clear the screen only
};

}  // namespace engine
