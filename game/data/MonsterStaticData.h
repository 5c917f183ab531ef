#pragma once
#include "engine/core/Template.h"
#include "game/data/MonsterTypeId.h"

namespace CodeBase::StaticData {

// Authoring record of the older monster set; nothing loads it. Ranges are the authoring limits.
struct MonsterStaticData {
    StaticData::MonsterTypeId MonsterTypeId{};
    int Hp = 50;                    // 1 to 100
    float Damage = 10.0f;           // 1 to 30
    int MaxLootValue = 10;
    int MinLootValue = 0;
    float EffectiveDistance = 0.5f; // 0.5 to 1
    float Cleavage = 0.5f;          // 0.5 to 1
    float MoveSpeed = 3.0f;         // 0 to 10
    engine::Template Prefab;
};

}  // namespace CodeBase::StaticData
