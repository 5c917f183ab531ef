#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace CodeBase::Logic::ResourcesLoot {

// Swaps the objective's marker for an off-screen indicator while the objective is out of view,
// and back when it is seen again. It hears of its view through a renderer on its own object.
class ObjectiveVisible : public engine::Component {
public:
    // Editor values: both usually live on a canvas, another root, so they are held by Ref.
    engine::Ref<engine::GameObject> ObjectiveUi;
    engine::Ref<engine::GameObject> offScreenIndicator;

    void OnBecameInvisible() override;
    // Seen again: the marker is back and the indicator goes, so the two never show together.
    void OnBecameVisible() override;

private:
    void Show(bool objectiveInView);
};

}  // namespace CodeBase::Logic::ResourcesLoot
