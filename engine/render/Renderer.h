#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

// Base of everything drawn in the world. The render system tests each enabled renderer's bounds
// against the main camera every frame, headless too, and calls OnBecameVisible/OnBecameInvisible
// on the enabled components of its object when the result flips. A renderer starts invisible;
// disabling it forgets the state without a callback (the object may be on its way out).
class Renderer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override { Renderer::OnDisable(); }

    bool isVisible() const { return _visible; }
    virtual Bounds bounds() const = 0;

    // The running runtime's enabled renderers; empty without one.
    static const std::vector<Renderer*>& enabledRenderers();

private:
    friend class RenderSystem;
    bool _visible = false;
    int _index = -1;  // in the enabled list
};

}  // namespace engine
