#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

namespace engine {

// Base of everything drawn in the world. Each frame, headless too, the render system tests the
// bounds of the enabled renderers whose objects have a component listening for it against the
// main camera, and calls OnBecameVisible/OnBecameInvisible on the enabled components of the
// object when the result flips. isVisible() of any other renderer is answered when asked, against
// the camera of the last test. A renderer starts invisible; disabling it forgets the state
// without a callback (the object may be on its way out).
class Renderer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override { Renderer::OnDisable(); }

    bool isVisible() const;
    virtual Bounds bounds() const = 0;

    // The running runtime's enabled renderers; empty without one.
    static const std::vector<Renderer*>& enabledRenderers();

protected:
    // What the render system does with a renderer each frame, told apart without a cast.
    enum class Kind : std::uint8_t { Mesh, Line, Trail, Particles };
    explicit Renderer(Kind kind) : _kind(kind) {}

private:
    friend class RenderSystem;

    // The runtime's lists of enabled renderers, kept by their enable and disable.
    struct Lists {
        std::vector<Renderer*> enabled;
        std::vector<Renderer*> watched;  // with a visibility listener on their object
        std::vector<Renderer*> trails;
        std::vector<Renderer*> bursts;
        std::uint64_t passes = 0;         // visibility tests run so far
        std::uint64_t listenersSeen = 0;  // the runtime's listener count when watched was last checked
        // The last test's view, for renderers not tested each frame.
        bool hasView = false;
        LayerMask cullingMask = LayerMask::None();
        Frustum frustum{glm::mat4(1.0f)};
    };
    static Lists* CurrentLists();
    // Adds or removes this renderer to or from `watched` after its object's components changed.
    void Watch(Lists& lists, bool watch);
    bool SeenInLastView(const Lists& lists) const;
    static bool HasVisibilityListener(const GameObject& g);
    static void Join(std::vector<Renderer*>& list, Renderer* r, int Renderer::*index);
    static void Leave(std::vector<Renderer*>& list, Renderer* r, int Renderer::*index);

    const Kind _kind;
    bool _visible = false;             // kept only while watched
    int _index = -1;                   // in the enabled list
    int _watchIndex = -1;              // in the watched list
    int _kindIndex = -1;               // in the trails or bursts list
    std::uint64_t _enabledAtPass = 0;  // the number of tests run when it was enabled
};

}  // namespace engine
