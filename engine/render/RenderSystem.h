#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Renderer;
class Runtime;

// The frame's render work: in the late step it moves trails and particles; in the render step it
// runs the visibility test against the main camera (headless too) for the renderers whose objects
// listen for it and, when the backend draws, gathers the scene into a RenderFrame and hands it
// over. Starts with the NullRenderer.
class RenderSystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Render; }
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem* Current() { return s_current; }
    // Adds a RenderSystem to the runtime unless it has one; returns it.
    static RenderSystem& Install(Runtime& runtime);

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *_backend; }

    void LateStep(float dt) override;
    void RenderStep() override;

    // Flips watched renderers' visibility against the main camera and calls their objects back.
    void UpdateVisibility();
    RenderFrame BuildFrame() const;

    // Draws the physics world's collider outlines (and recorded rays) over the scene.
    bool drawPhysicsDebug = false;

private:
    static inline RenderSystem* s_current = nullptr;
    std::unique_ptr<RenderBackend> _backend;
    std::vector<Renderer*> _flipped;  // kept between frames: no allocation while nothing flips
};

}  // namespace engine
