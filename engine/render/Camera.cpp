/*
 * Turns a camera's transform, lens settings and screen rect into matrices, and converts points
 * between world, viewport and screen space. Enabling a camera adds it to a list held by the
 * running runtime, and main and allCameras pick from that list. The matrix getters and the
 * world-space conversions read matrices(), which rebuilds its cached set when an input has
 * changed. World-to-screen conversions and their inverses pass through viewport space, so the
 * rect's offset is applied in one pair of methods.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The running runtime's enabled cameras, in enable order.
struct EnabledCameras {
    std::vector<Camera*> list;
};
// Null when the registry has no camera list; callers then behave as if no camera were enabled.
std::vector<Camera*>* Enabled() {
    auto* cameras = RuntimeRegistry::TryGet<EnabledCameras>();
    return cameras ? &cameras->list : nullptr;
}
void Remove(Camera* c) {
    if (auto* list = Enabled()) std::erase(*list, c);
}
}  // namespace

void Camera::OnEnable() {
    auto* list = Enabled();
    if (!list) return;
    // Erasing first keeps a camera in the list only once; enabling it again moves it to the end.
    std::erase(*list, this);
    list->push_back(this);
}

void Camera::OnDisable() {
    Remove(this);
}

// The list holds raw pointers, so a camera destroyed while enabled must leave it here. Erasing one
// that has already gone changes nothing.
Camera::~Camera() {
    Remove(this);
}

const Camera::Matrices& Camera::matrices() const {
    Matrices& m = _matrices;
    // The change count is static, not this camera's own, so movement elsewhere can also cause a
    // rebuild. A new setting that feeds the matrices must be compared here and copied below, or
    // the cache goes stale.
    const bool same = m.transformChange == Transform::changeCount() && m.screenWidth == Screen::width() &&
                      m.screenHeight == Screen::height() && m.fieldOfView == fieldOfView &&
                      m.nearClipPlane == nearClipPlane && m.farClipPlane == farClipPlane && m.rect.x == rect.x &&
                      m.rect.y == rect.y && m.rect.width == rect.width && m.rect.height == rect.height;
    if (same) return m;
    m.transformChange = Transform::changeCount();
    m.screenWidth = Screen::width();
    m.screenHeight = Screen::height();
    m.fieldOfView = fieldOfView;
    m.nearClipPlane = nearClipPlane;
    m.farClipPlane = farClipPlane;
    m.rect = rect;
    const Transform* t = transform();
    // Only position and rotation go in, so the transform's scale does not distort the view.
    m.cameraToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    m.worldToCamera = glm::inverse(m.cameraToWorld);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The projection divides by far minus near, so far is kept beyond near: near 0.3 with far 0.1
    // gives 0.301.
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    m.projection =
        glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), nearPlane, farPlane);
    m.viewProjection = m.projection * m.worldToCamera;
    return m;
}

Camera* Camera::main() {
    const auto* list = Enabled();
    if (!list) return nullptr;
    for (Camera* c : *list)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return list->empty() ? nullptr : list->front();
}

std::vector<Camera*> Camera::allCameras() {
    const auto* list = Enabled();
    if (!list) return {};
    // Sorting a copy leaves the enable order intact for main(); the stable sort keeps that order
    // between equal depths.
    std::vector<Camera*> out = *list;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    // The part past the right edge is cut off: x 0.75 with width 0.5 leaves 0.25, or 480 pixels of
    // 1920. The minimum of one pixel keeps aspect() from dividing by zero.
    const float w = std::min(Clamp01(rect.width), 1.0f - Clamp01(rect.x));
    return std::max(1, static_cast<int>(std::lround(w * static_cast<float>(Screen::width()))));
}

int Camera::pixelHeight() const {
    const float h = std::min(Clamp01(rect.height), 1.0f - Clamp01(rect.y));
    return std::max(1, static_cast<int>(std::lround(h * static_cast<float>(Screen::height()))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::cameraToWorldMatrix() const { return matrices().cameraToWorld; }

glm::mat4 Camera::worldToCameraMatrix() const { return matrices().worldToCamera; }

glm::mat4 Camera::projectionMatrix() const { return matrices().projection; }

glm::mat4 Camera::viewProjectionMatrix() const { return matrices().viewProjection; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = matrices().viewProjection * glm::vec4(world, 1.0f);
    // w is the distance along the view axis; a point on the camera's plane has no projection, so
    // nudge it rather than divide by zero.
    const float w = std::fabs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
    // Halving and adding a half maps -1..1 to 0..1, so the view's centre lands on 0.5. z stays the
    // undivided distance; it is negative behind the camera, where x and y come out mirrored.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const float x0 = Clamp01(rect.x) * static_cast<float>(Screen::width());
    const float y0 = Clamp01(rect.y) * static_cast<float>(Screen::height());
    return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const float x0 = Clamp01(rect.x) * static_cast<float>(Screen::width());
    const float y0 = Clamp01(rect.y) * static_cast<float>(Screen::height());
    return {(s.x - x0) / static_cast<float>(pixelWidth()), (s.y - y0) / static_cast<float>(pixelHeight()), s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    // The same clamp as in matrices(), so that this stays the inverse of WorldToViewportPoint.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)) * 0.5f);
    // The view's half height at distance z is tanHalf * z: at 60 degrees and z 10 it is about
    // 5.77, so v.y 1 gives 5.77 and v.y 0.5 gives 0.
    const glm::vec3 local{(v.x * 2.0f - 1.0f) * tanHalf * aspect() * v.z, (v.y * 2.0f - 1.0f) * tanHalf * v.z, v.z};
    return glm::vec3(matrices().cameraToWorld * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
    // The same floor as the projection's near plane. At distance zero the point would be the
    // camera's own position and the ray would have no direction.
    const glm::vec3 onNear = ViewportToWorldPoint({v.x, v.y, std::max(nearClipPlane, 1e-4f)});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
