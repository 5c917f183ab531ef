/*
 * Drives the render work of a frame in two steps. LateStep moves trails and particles; RenderStep
 * tests the watched renderers against the main camera, sends the visibility callbacks and, if the
 * backend draws, passes it the result of BuildFrame. The renderer lists belong to Renderer and
 * change as renderers are enabled or disabled, so the callbacks work on a copy held through Ref.
 * BuildFrame sorts meshes into instanced batches and turns lines, trails and particles into
 * triangles facing the camera, once per camera.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// A camera-facing ribbon through `pts`; width and colour go from `w0`/`c0` at the first point to
// `w1`/`c1` at the last.
void AddRibbon(std::vector<EffectVertex>& out, const std::vector<glm::vec3>& pts, const glm::vec3& eye, float w0,
               float w1, const glm::vec4& c0, const glm::vec4& c1) {
    const std::size_t n = pts.size();
    // A single point has no direction, and the n - 1 below would divide by zero.
    if (n < 2) return;
    std::vector<glm::vec3> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Runs from the previous to the next point, clamped at both ends, so neighbouring segments
        // share one side vector and their edges meet.
        const glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
        // Perpendicular to both the line and the direction to the eye, which turns the flat side
        // to the camera.
        glm::vec3 s = glm::cross(tangent, eye - pts[i]);
        const float len = glm::length(s);
        // The cross product vanishes when points coincide or the line runs straight at the eye; a
        // fixed up vector then avoids dividing by zero.
        side[i] = len > 1e-9f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // Gives half the width, as the ribbon extends to both sides: widths 0.2 to 0.1 give 0.075 at
    // the middle of three points.
    auto at = [&](std::size_t i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        return std::pair{0.5f * (w0 + (w1 - w0) * t), glm::mix(c0, c1, t)};
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto [wa, ca] = at(i);
        const auto [wb, cb] = at(i + 1);
        const EffectVertex a0{pts[i] - side[i] * wa, ca}, a1{pts[i] + side[i] * wa, ca};
        const EffectVertex b0{pts[i + 1] - side[i + 1] * wb, cb}, b1{pts[i + 1] + side[i + 1] * wb, cb};
        out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    }
}

// `size` is the full edge length, so `right` and `up` are expected to be unit vectors.
void AddBillboard(std::vector<EffectVertex>& out, const glm::vec3& c, const glm::vec3& right, const glm::vec3& up,
                  float size, const glm::vec4& color) {
    const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    const EffectVertex a{c - r - u, color}, b{c + r - u, color}, d{c + r + u, color}, e{c - r + u, color};
    out.insert(out.end(), {a, b, d, a, d, e});
}

bool Drawable(const Renderer* r, LayerMask mask) {
    return r->isActiveAndEnabled() && mask.Contains(r->gameObject()->layer());
}

}  // namespace

// Makes the newest system the current one and resets the shared settings and screen size, so
// values set before this are lost.
RenderSystem::RenderSystem() : _backend(std::make_unique<NullRenderer>()) {
    s_current = this;
    RenderSettings::Reset();
    Screen::Reset();
}

RenderSystem::~RenderSystem() {
    // A newer system may have taken over; it must stay current.
    if (s_current == this) s_current = nullptr;
}

RenderSystem& RenderSystem::Install(Runtime& runtime) {
    if (auto* existing = runtime.GetSystem<RenderSystem>()) return *existing;
    return *runtime.AddSystem(std::make_unique<RenderSystem>());
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null brings back the NullRenderer: `_backend` must never be null, as RenderStep and
    // backend() use it unchecked.
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

void RenderSystem::LateStep(float dt) {
    Renderer::Lists* lists = Renderer::CurrentLists();
    if (!lists) return;
    // By index: a step only ever queues a destroy, but the lists must not be walked by iterator.
    for (std::size_t i = 0; i < lists->trails.size(); ++i)
        static_cast<TrailRenderer*>(lists->trails[i])->Step(Time::time);
    // The casts hold because Renderer::OnEnable files a renderer in these lists by its kind.
    for (std::size_t i = 0; i < lists->bursts.size(); ++i) static_cast<ParticleBurst*>(lists->bursts[i])->Step(dt);
}

void RenderSystem::RenderStep() {
    UpdateVisibility();
    if (_backend->drawsFrames()) _backend->Draw(BuildFrame());
}

void RenderSystem::UpdateVisibility() {
    Renderer::Lists* lists = Renderer::CurrentLists();
    if (!lists) return;
    // Components that listen came or went: which renderers are watched is looked at again, from
    // the last view, before the view moves on.
    const std::uint64_t listeners = RuntimeRegistry::Current()->visibilityListenerChanges();
    if (listeners != lists->listenersSeen) {
        lists->listenersSeen = listeners;
        for (Renderer* r : lists->enabled) r->Watch(*lists, Renderer::HasVisibilityListener(*r->gameObject()));
    }
    Camera* cam = Camera::main();
    // Without a main camera every watched renderer fails the test below and turns invisible;
    // isVisible() of the others is false too.
    lists->hasView = cam != nullptr;
    lists->cullingMask = cam ? cam->cullingMask : LayerMask::None();
    lists->frustum = Frustum(cam ? cam->viewProjectionMatrix() : glm::mat4(1.0f));
    // From here on, renderers enabled before this test can count as seen by it; SeenInLastView
    // compares against this number.
    ++lists->passes;

    _flipped.clear();
    for (Renderer* r : lists->watched) {
        const bool visible = cam && Drawable(r, lists->cullingMask) && lists->frustum.Intersects(r->bounds());
        if (visible != r->_visible) _flipped.push_back(r);
    }
    if (_flipped.empty()) return;
    // Called back in the order of the enabled list, whatever the order of the watched one.
    std::sort(_flipped.begin(), _flipped.end(),
              [](const Renderer* a, const Renderer* b) { return a->_index < b->_index; });
    // Gather first: a callback may enable, disable or destroy renderers.
    std::vector<Ref<Renderer>> flips(_flipped.begin(), _flipped.end());
    _flipped.clear();
    for (auto& ref : flips) {
        Renderer* r = ref.get();
        // An earlier callback may have destroyed this renderer or disabled it, which sets `_index`
        // to -1.
        if (!r || r->_index < 0) continue;
        r->_visible = !r->_visible;
        std::vector<Ref<Component>> targets;
        // Held through Ref as well, since one component's callback may remove the next.
        for (auto& c : r->gameObject()->components()) targets.emplace_back(c.get());
        for (auto& t : targets) {
            Component* c = t.get();
            if (!c || !c->enabled()) continue;
            if (r->_visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

// Repeats the gathering for each camera, as culling and the facing of ribbons and billboards
// depend on it.
RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    frame.screenWidth = Screen::width();
    frame.screenHeight = Screen::height();
    // Without a light the frame keeps its defaults, pointing down and black.
    if (Light* light = Light::main()) {
        frame.lightDirection = glm::normalize(light->direction());
        frame.lightColor = light->color * light->intensity;
    }
    frame.ambient = RenderSettings::ambientLight;
    frame.fog = RenderSettings::fog;
    frame.fogMode = static_cast<int>(RenderSettings::fogMode);
    frame.fogColor = RenderSettings::fogColor;
    frame.fogDensity = RenderSettings::fogDensity;
    frame.fogStart = RenderSettings::fogStartDistance;
    frame.fogEnd = RenderSettings::fogEndDistance;

    std::vector<DebugLine> debugLines;
    if (drawPhysicsDebug)
        if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->CollectDebugLines(debugLines);

    const std::vector<Renderer*>& renderers = Renderer::enabledRenderers();
    for (Camera* cam : Camera::allCameras()) {
        CameraView view;
        view.view = cam->worldToCameraMatrix();
        view.projection = cam->projectionMatrix();
        view.position = cam->transform()->position();
        // The rect is a fraction of the screen: an x of 0.5 on 1280 pixels gives 640.
        view.viewport = {static_cast<int>(std::lround(cam->rect.x * static_cast<float>(frame.screenWidth))),
                         static_cast<int>(std::lround(cam->rect.y * static_cast<float>(frame.screenHeight))),
                         cam->pixelWidth(), cam->pixelHeight()};
        view.clearFlags = cam->clearFlags;
        view.clearColor = cam->backgroundColor;
        const Frustum frustum(view.projection * view.view);
        // glm indexes by column first, so these pick rows 0 and 1 of the view's rotation: the
        // camera's right and up axes in world space.
        const glm::vec3 camRight{view.view[0][0], view.view[1][0], view.view[2][0]};
        const glm::vec3 camUp{view.view[0][1], view.view[1][1], view.view[2][1]};

        // Place of the batch for each mesh and blend flag in its list, -1 until one exists. A
        // hundred opaque cubes thus end up in one batch.
        int slot[kPrimitiveTypeCount][2];
        for (auto& s : slot) s[0] = s[1] = -1;
        std::vector<MeshBatch> opaque, transparent;
        for (Renderer* r : renderers) {
            if (!Drawable(r, cam->cullingMask)) continue;
            switch (r->_kind) {
                case Renderer::Kind::Mesh: {
                    auto* mr = static_cast<MeshRenderer*>(r);
                    // Only meshes are culled by the frustum; lines, trails and particles go in
                    // whenever they're drawable.
                    if (!frustum.Intersects(mr->bounds())) break;
                    // An alpha of 1 goes to the opaque list, 0.5 to the transparent one; the
                    // margin keeps tiny rounding below 1 opaque.
                    const bool blend = mr->color.a < 0.999f;
                    int& index = slot[static_cast<int>(mr->mesh)][blend ? 1 : 0];
                    auto& list = blend ? transparent : opaque;
                    if (index < 0) {
                        index = static_cast<int>(list.size());
                        list.push_back(MeshBatch{mr->mesh, blend, {}});
                    }
                    list[index].instances.push_back({mr->worldMatrix(), mr->color});
                    break;
                }
                case Renderer::Kind::Line: {
                    auto* line = static_cast<LineRenderer*>(r);
                    AddRibbon(view.effects, line->WorldPositions(), view.position, line->startWidth, line->endWidth,
                              line->startColor, line->endColor);
                    break;
                }
                case Renderer::Kind::Trail: {
                    // Oldest first: the far end takes the end values.
                    auto* trail = static_cast<TrailRenderer*>(r);
                    AddRibbon(view.effects, trail->Positions(), view.position, trail->endWidth, trail->startWidth,
                              trail->endColor, trail->startColor);
                    break;
                }
                case Renderer::Kind::Particles: {
                    auto* burst = static_cast<ParticleBurst*>(r);
                    for (const auto& p : burst->particles())
                        AddBillboard(view.effects, p.position, camRight, camUp, burst->SizeOf(p), burst->ColorOf(p));
                    break;
                }
            }
        }
        for (const auto& l : debugLines)
            AddRibbon(view.effects, {l.from, l.to}, view.position, 0.02f, 0.02f, l.color, l.color);
        // Blended meshes have to come after the opaque ones that show through them; inside each
        // group, batches keep the order in which their first mesh was met.
        view.batches = std::move(opaque);
        for (auto& b : transparent) view.batches.push_back(std::move(b));
        frame.views.push_back(std::move(view));
    }
    return frame;
}

}  // namespace engine
