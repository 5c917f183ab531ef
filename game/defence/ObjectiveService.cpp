/*
 * On each fixed step, measures the straight line from player to label, height included, converts
 * it to whole metres and rewrites the label; 8.9 units give 2.97, shown as "2 m".
 */
#include "game/defence/ObjectiveService.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::Logic::ResourcesLoot {

namespace {
// Far past any level; beyond it the whole number would not fit the label's integer.
constexpr float kFarthestShown = 1e15f;
}  // namespace

void ObjectiveService::Construct(Player::PlayerMain* playerMain) {
    _playerMain = playerMain;
}

void ObjectiveService::FixedUpdate() {
    engine::Text* label = objectiveText.get();
    const Player::PlayerMain* player = _playerMain.get();
    if (!label || !player) return;
    const float d = glm::distance(player->transform()->position(), label->gameObject()->transform()->position());
    const float metres = std::floor(d / UnitsPerMetre);
    // Negated on purpose: NaN fails both comparisons and so returns here too, leaving the label
    // and distance at their last values.
    if (!(metres >= 0.0f && metres <= kFarthestShown)) return;
    distance = metres;
    label->SetText(std::to_string(static_cast<long long>(metres)) + " m");
}

}  // namespace CodeBase::Logic::ResourcesLoot
