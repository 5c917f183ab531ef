/*
 * Turns input events into UI callbacks. Process passes them to PointerDown, PointerMove and
 * PointerUp, which keep one record per pointer id and hit-test the canvases. The down picks the
 * press and drag objects by climbing from the hit to the nearest ancestor with a handler. Both
 * stay fixed until the up, so a pointer that slides away still reports to where it began. The most
 * recently constructed instance becomes the current one.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Topmost raycast target in `g`'s subtree: children drawn later lie on top, so search backwards.
Graphic* RaycastNode(GameObject* g, glm::vec2 p) {
    if (!g->activeInHierarchy()) return nullptr;
    // Checked on the way down, so one enabled group that lets pointers through drops its whole
    // subtree at once.
    for (auto* group : g->GetComponents<CanvasGroup>())
        if (group->enabled() && !group->blocksRaycasts) return nullptr;
    const auto& children = g->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastNode(it->get(), p)) return hit;
    // The object's own graphics are tried after its children, which lie on top of them, and the
    // last component goes first.
    auto graphics = g->GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* gr = *it;
        if (!gr->raycastTarget || !gr->enabled()) continue;
        const RectTransform* rt = gr->rectTransform();
        if (rt && rt->ContainsCanvasPoint(p)) return gr;
    }
    return nullptr;
}

template <class H>
bool HasHandler(const GameObject* g) {
    // An inactive or disabled handler does not count, so the event can pass on to an ancestor.
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && c->IsAlive() && c->isActiveAndEnabled()) return true;
    return false;
}

// The object that takes event H for a hit on `g`: the first of `g` and its ancestors with a handler.
template <class H>
GameObject* HandlerObject(GameObject* g) {
    for (; g; g = g->parentObject())
        if (HasHandler<H>(g)) return g;
    return nullptr;
}

// Calls every active and enabled H on `g`. Handlers are collected first: a handler may add or
// destroy components (destruction is deferred, so the pointers stay valid this frame).
template <class H, class F>
void Execute(GameObject* g, F&& call) {
    if (!g) return;
    std::vector<Component*> targets;
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get())) targets.push_back(c.get());
    // State is tested again right before the call, since an earlier handler may have disabled or
    // destroyed a later one.
    for (Component* c : targets)
        if (c->IsAlive() && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

}  // namespace

EventSystem::EventSystem() { s_current = this; }

EventSystem::~EventSystem() {
    // A newer instance may have taken over as current; it must not be cleared here.
    if (s_current == this) s_current = nullptr;
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) {
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    // Walks from the last drawn canvas to the first, so the first hit is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        if (Graphic* hit = RaycastNode((*it)->gameObject(), screenPoint)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return false;
    // Process ignores mouse moves while the cursor is locked, so the stored position is stale and
    // must not count as hovering.
    if (pointerId == PointerEventData::kMouseId && Cursor::lockState == CursorLockMode::Locked) return false;
    return Raycast(it->second.data.position) != nullptr;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.press.get();
}

// Run before handlers are called: they see plain pointers in the event data, which this refreshes
// from the Refs.
void EventSystem::Fill(Pointer& p) const {
    p.data.pointerPress = p.press.get();
    p.data.pointerCurrentRaycast = p.over.get();
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    Pointer& p = _pointers[pointerId];
    p.data.pointerId = pointerId;
    // On a finger's first contact there is no earlier position, so this delta is measured from the
    // record's initial one.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.pressed = true;
    Graphic* hit = Raycast(position);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    p.over = over;
    GameObject* down = HandlerObject<IPointerDownHandler>(over);
    // Without a down handler, the click handler's object still counts as pressed.
    p.press = down ? down : HandlerObject<IPointerClickHandler>(over);
    // Looked up separately from the press: touching a button inside a draggable parent presses the
    // button and drags the parent.
    p.drag = HandlerObject<IDragHandler>(over);
    Fill(p);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    Pointer& p = _pointers[pointerId];
    p.data.pointerId = pointerId;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    Graphic* hit = Raycast(position);
    p.over = hit ? hit->gameObject() : nullptr;
    // The drag goes to the object found at the down, wherever the pointer is now; a move with no
    // displacement sends nothing.
    if (p.data.pressed && p.drag && p.data.delta != glm::vec2(0.0f)) {
        Fill(p);
        Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position, bool allowClick) {
    auto it = _pointers.find(pointerId);
    // An up without a matching down is dropped, such as the real release after a lost focus has
    // already ended the press.
    if (it == _pointers.end() || !it->second.data.pressed) return;
    Pointer& p = it->second;
    // A release at a new place counts as a move first, so a drag handler gets the final position
    // before the up.
    if (position != p.data.position) PointerMove(pointerId, position);
    // The hit test is repeated because a drag handler may have changed what lies under the
    // pointer.
    Graphic* hit = Raycast(position);
    p.over = hit ? hit->gameObject() : nullptr;
    GameObject* press = p.press.get();
    Fill(p);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // A click needs the release to resolve to the very object that took the press. If a child's
    // down handler took it and only the parent handles clicks, the two differ and no click is
    // sent.
    if (allowClick && press && press == HandlerObject<IPointerClickHandler>(p.over.get()))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    p.data.pressed = false;
    p.press = nullptr;
    p.drag = nullptr;
    p.data.pointerPress = nullptr;
    // A lifted finger is gone; the mouse stays where it is.
    if (pointerId != PointerEventData::kMouseId) _pointers.erase(pointerId);
}

void EventSystem::Process(const InputSystem& input) {
    using T = InputEvent::Type;
    constexpr int kMouse = PointerEventData::kMouseId;
    // A locked cursor is not a pointer (the mouse steers the view then).
    const bool locked = Cursor::lockState == CursorLockMode::Locked;
    for (const InputEvent& e : input.frameEvents()) {
        switch (e.type) {
            case T::MouseMotion:
            case T::MouseMoveTo:
            case T::MouseDelta:
                if (!locked) PointerMove(kMouse, e.position);
                break;
            case T::MouseButtonDown:
                if (e.button == 0 && !locked) PointerDown(kMouse, e.position);
                break;
            case T::MouseButtonUp:
                // Not gated by the lock: a press begun before the cursor was locked must still
                // end, and without one PointerUp returns early.
                if (e.button == 0) PointerUp(kMouse, e.position, true);
                break;
            case T::FingerDown: PointerDown(e.fingerId, e.position); break;
            case T::FingerMove: PointerMove(e.fingerId, e.position); break;
            case T::FingerUp: PointerUp(e.fingerId, e.position, true); break;
            case T::FingerCancel: PointerUp(e.fingerId, e.position, false); break;
            case T::FocusLost: {
                // Held pointers are copied out first because PointerUp erases finger entries,
                // which would invalidate a loop over the map.
                std::vector<std::pair<int, glm::vec2>> held;
                for (auto& [id, p] : _pointers)
                    if (p.data.pressed) held.emplace_back(id, p.data.position);
                for (auto& [id, pos] : held) PointerUp(id, pos, false);
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
