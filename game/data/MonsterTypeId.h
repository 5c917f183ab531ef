#pragma once

namespace CodeBase::StaticData {

// Kept for the older spawner records; no level uses these monsters.
enum class MonsterTypeId : int {
    Lich = 1,
    Golem = 2,
    FatDragon = 3,
};

}  // namespace CodeBase::StaticData
