#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace CodeBase::Player {
class PlayerMain;
}

namespace CodeBase::Logic::ResourcesLoot {

// Keeps the world label at the objective showing the player's distance to it, in shown metres
// (three world units to the metre). The label's own position is the objective's.
class ObjectiveService : public engine::Component {
public:
    static constexpr float UnitsPerMetre = 3.0f;

    // The label may sit on another object of the scene, so it is held by Ref.
    engine::Ref<engine::Text> objectiveText;

    // The scene sets the player through it; no code of the game calls it.
    void Construct(Player::PlayerMain* playerMain);
    void FixedUpdate() override;

    // The last shown distance in whole metres, rounded down ("10 m" for 31.5 units).
    float GetDistance() const { return distance; }

private:
    float distance = 0.0f;
    engine::Ref<Player::PlayerMain> _playerMain;
};

}  // namespace CodeBase::Logic::ResourcesLoot
