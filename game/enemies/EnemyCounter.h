#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace CodeBase::PellinCode {

// A label that counts, every frame, the active objects tagged "Enemy".
class EnemyCounter : public engine::Component {
public:
    engine::Ref<engine::Text> enemyCountText;  // editor value; a label anywhere in the scene

    // Found at the last count; zombies come and go.
    const std::vector<engine::Ref<engine::GameObject>>& Enemies() const { return enemies; }

    void Update() override;

private:
    std::vector<engine::Ref<engine::GameObject>> enemies;
    bool _reportedNoLabel = false;
};

}  // namespace CodeBase::PellinCode
