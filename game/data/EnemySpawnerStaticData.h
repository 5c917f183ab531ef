#pragma once
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "game/data/MonsterTypeId.h"

namespace CodeBase::StaticData {

// Record of the older spawner layout; nothing loads it.
struct EnemySpawnerStaticData {
    std::string Id;
    StaticData::MonsterTypeId MonsterTypeId{};
    glm::vec3 Position{0.0f};

    EnemySpawnerStaticData() = default;
    EnemySpawnerStaticData(std::string id, StaticData::MonsterTypeId monsterTypeId, glm::vec3 position)
        : Id(std::move(id)), MonsterTypeId(monsterTypeId), Position(position) {}
};

}  // namespace CodeBase::StaticData
