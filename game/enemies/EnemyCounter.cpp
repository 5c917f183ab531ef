/*
 * Rebuilds the list of tagged objects from scratch each frame and writes its size to the label.
 * The list is refreshed even without a label, and that lack is logged once instead of every frame.
 */
#include "game/enemies/EnemyCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace CodeBase::PellinCode {

void EnemyCounter::Update() {
    enemies.clear();
    for (engine::GameObject* enemy : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
        enemies.emplace_back(enemy);
    engine::Text* label = enemyCountText.get();
    if (!label) {
        if (!_reportedNoLabel)
            engine::Log::Error("EnemyCounter on \"" + gameObject()->name() + "\": no label to show the count on");
        _reportedNoLabel = true;
        return;
    }
    label->SetText("Enemies : " + std::to_string(enemies.size()));
}

}  // namespace CodeBase::PellinCode
