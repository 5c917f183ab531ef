#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

struct ImDrawData;

namespace engine {

class Runtime;
class Canvas;
class InputSystem;

// Runs the UI each frame: right after the InputSystem applied the frame's events it lays out the
// vertical groups and routes pointers (EventSystem); in RenderStep it lays out again and builds
// the ImGui draw lists of every canvas (world-space first, then screen-space by sort order; within
// a canvas, hierarchy order). Headless the draw data is built all the same and nobody draws it.
class UISystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::UI; }
    UISystem();
    ~UISystem() override;

    static UISystem* Current() { return s_current; }
    // Adds an InputSystem (if missing) and a UISystem (if missing) to the runtime.
    static UISystem& Install(Runtime& runtime);

    EventSystem& eventSystem() { return _events; }

    void EarlyStep() override;
    void RenderStep() override;

    // The draw data of the last RenderStep (null before the first one). Valid until the next.
    ImDrawData* drawData() const { return _drawData; }
    // Builds the draw data now (RenderStep calls it).
    void BuildDrawData();
    void SetBuildDrawData(bool build) { _buildDrawData = build; }

    // Runs every active VerticalLayoutGroup.
    static void ApplyLayouts();
    // Screen size in whole pixels (from the render module's Screen).
    static glm::vec2 screenSize();

private:
    void OnInputApplied();

    static inline UISystem* s_current = nullptr;
    EventSystem _events;
    ImDrawData* _drawData = nullptr;
    bool _buildDrawData = true;
    InputSystem* _input = nullptr;
    Event<>::Id _subscription = 0;
    int _lastFrame = -1;
};

}  // namespace engine
