/*
 * Ties layout, pointer handling and drawing to the frame. Input drives the first half:
 * OnInputApplied() places the layout groups and then lets the event system process pointers, at
 * most once per input frame. RenderStep() drives the second: BuildDrawData() lays out again, gives
 * each root canvas a mapping to ImGui pixels and walks its hierarchy with DrawNode(). All of it
 * goes into one background draw list, so later canvases cover earlier ones.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include <imgui.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Hierarchy order: an object's graphics, then its children. A subtree faded to nothing is skipped.
void DrawNode(const GameObject* g, UIDrawContext ctx) {
    if (!g->activeInHierarchy()) return;
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. The
    // context is passed by value, so siblings are unaffected.
    for (auto* group : g->GetComponents<CanvasGroup>())
        if (group->enabled()) ctx.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (ctx.alpha <= 0.0f) return;
    const Button* button = g->GetComponent<Button>();
    bool firstGraphic = true;
    for (auto* gr : g->GetComponents<Graphic>()) {
        if (!gr->enabled()) continue;
        // Dimming goes on a copy, so the button's other graphics and its children keep their full
        // alpha. Without a targetGraphic, the first enabled graphic is the one dimmed.
        UIDrawContext own = ctx;
        // A button that cannot be pressed shows its graphic dimmed.
        if (button && !button->IsInteractable() &&
            (button->targetGraphic == gr || (!button->targetGraphic && firstGraphic)))
            own.alpha *= 0.5f;
        firstGraphic = false;
        gr->Draw(own);
    }
    for (auto& child : g->children()) DrawNode(child.get(), ctx);
}

}  // namespace

UISystem::UISystem() {
    s_current = this;
    UIFont::Context();
    if (InputSystem* in = InputSystem::Current()) {
        _input = in;
        _subscription = in->frameApplied.Subscribe([this] { OnInputApplied(); });
    }
}

UISystem::~UISystem() {
    // The remembered pointer is used only while it is still the current input system, since that
    // system may have gone first.
    if (_input && InputSystem::Current() == _input) _input->frameApplied.Unsubscribe(_subscription);
    if (s_current == this) s_current = nullptr;
}

UISystem& UISystem::Install(Runtime& runtime) {
    // Input comes first so that the UISystem constructor can find it and subscribe.
    InputSystem::Install(runtime);
    if (auto* existing = runtime.GetSystem<UISystem>()) return *existing;
    return *runtime.AddSystem(std::make_unique<UISystem>());
}

glm::vec2 UISystem::screenSize() {
    return glm::vec2(Screen::width(), Screen::height());
}

void UISystem::ApplyLayouts() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        for (auto* group : c->LayoutGroupsInSubtree())
            if (group->IsAlive() && group->enabled() && group->gameObject()->activeInHierarchy()) group->ApplyLayout();
}

void UISystem::OnInputApplied() {
    InputSystem* in = InputSystem::Current();
    // Both the subscription and EarlyStep() arrive here; the frame number keeps the same input
    // from being processed twice.
    if (!in || in->frame() == _lastFrame) return;
    _lastFrame = in->frame();
    // Must precede the events, so that pointers are tested against where the elements are now.
    ApplyLayouts();
    _events.Process(*in);
}

void UISystem::EarlyStep() {
    // Normally done from the input system's frameApplied; this catches an input system that was
    // installed after the UI (a frame late once, then on time).
    OnInputApplied();
    if (!_input)
        if (InputSystem* in = InputSystem::Current()) {
            _input = in;
            _subscription = in->frameApplied.Subscribe([this] { OnInputApplied(); });
        }
}

void UISystem::RenderStep() {
    if (_buildDrawData) BuildDrawData();
}

void UISystem::BuildDrawData() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(UIFont::Context());
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 screen = screenSize();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // ImGui needs a positive time step, so a zero delta is raised to 0.0001 s.
    io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();

    // Components may have changed sizes or active states since the input pass.
    ApplyLayouts();
    const Camera* camera = Camera::main();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UIDrawContext ctx;
        ctx.list = list;
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            const float h = screen.y;
            ctx.toScreen = [h](glm::vec2 p) { return glm::vec2(p.x, h - p.y); };
        } else {
            if (!camera) continue;
            const Transform* t = canvas->transform();
            const float scale = canvas->worldScale;
            const glm::vec3 centre = camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(0.0f)));
            // Only the canvas's origin is tested, so the whole canvas is dropped or kept together.
            if (centre.z <= camera->nearClipPlane) continue;  // behind the camera
            const float h = screen.y;
            // The captured camera and transform pointers are used only during the DrawNode() call
            // below, in the same iteration.
            ctx.toScreen = [camera, t, scale, h](glm::vec2 p) {
                const glm::vec3 s = camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(p * scale, 0.0f)));
                return glm::vec2(s.x, h - s.y);
            };
            const glm::vec3 unit = camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(scale, 0.0f, 0.0f)));
            // Pixels covered by one canvas unit along the canvas's x axis, taken at its origin. At
            // 0.5, a fontSize of 14 draws 7 pixels high.
            ctx.pixelsPerUnit = glm::length(glm::vec2(unit) - glm::vec2(centre));
        }
        DrawNode(canvas->gameObject(), ctx);
    }

    ImGui::Render();
    _drawData = ImGui::GetDrawData();
    // Leaves the caller's ImGui context current again; the UI's own stays current only if there
    // was none.
    ImGui::SetCurrentContext(previous ? previous : UIFont::Context());
}

}  // namespace engine
