#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"

namespace engine {

// Part of the screen as fractions 0..1, origin bottom-left.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective view into the world. Camera space is left-handed like the world: x right, y up,
// z forward. Screen points are pixels with the origin at the bottom-left of the screen and z the
// distance in front of the camera in world units; viewport points are the same in 0..1 of the
// camera's own rect.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect rect;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.47f, 0.66f, 0.86f, 1.0f};  // the sky
    LayerMask cullingMask = LayerMask::All();
    float depth = 0.0f;  // cameras draw in ascending depth

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera"; with none tagged, the first enabled camera.
    // Cameras are the running runtime's: none without one.
    static Camera* main();
    // Enabled cameras in draw order (depth, then enable order).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Maps camera-space z in near..far to clip space -1..1 (OpenGL).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // z: distance in front of the camera; 0 gives the camera's own position.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the point; the point's z is ignored.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    ~Camera() override;

private:
    // World-space canvases convert thousands of points a frame; the matrices are kept until
    // something moves or a setting changes.
    struct Matrices {
        std::uint64_t transformChange = ~0ull;
        int screenWidth = 0, screenHeight = 0;
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0;
        ViewportRect rect;
        glm::mat4 cameraToWorld{1.0f}, worldToCamera{1.0f}, projection{1.0f}, viewProjection{1.0f};
    };
    const Matrices& matrices() const;

    mutable Matrices _matrices;
};

}  // namespace engine
