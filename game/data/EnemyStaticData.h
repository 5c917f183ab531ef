#pragma once
#include <cstdint>

#include "engine/core/Template.h"
#include "game/data/ZombieType.h"

namespace CodeBase::StaticData {

// One per zombie type; the asset provider makes zombies from Prefab.
struct EnemyStaticData {
    engine::Template Prefab;
    Enemy::ZombieType ZombieType{};
    std::int32_t MaxHealth = 0;
    float Damage = 0.0f;
};

template <class Json>
void from_json(const Json& j, EnemyStaticData& r) {
    r.Prefab = engine::Template(j.at("Prefab").template get<std::string>());
    Data::ReadEnum(j.at("ZombieType"), r.ZombieType);
    j.at("MaxHealth").get_to(r.MaxHealth);
    j.at("Damage").get_to(r.Damage);
}

}  // namespace CodeBase::StaticData
