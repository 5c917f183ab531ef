#pragma once

namespace engine::di {

class Container;

// Marks a component that wants its collaborators from a scene context: the context calls Inject
// once per run, after the installers, with the scene's child container.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

}  // namespace engine::di
