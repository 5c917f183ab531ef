/*
 * Reads one zombie type's settings; each member must be present and fit its type, but its range is
 * not checked here.
 */
#pragma once
#include <cstdint>

#include "engine/core/Template.h"
#include "game/data/JsonFields.h"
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
    // Prefab is authored as text, so it is read into a string and the Template is built from that.
    std::string prefab;
    Data::JsonFields::Read(j, "Prefab", prefab);
    r.Prefab = engine::Template(prefab);
    Data::JsonFields::Read(j, "ZombieType", r.ZombieType);
    Data::JsonFields::Read(j, "MaxHealth", r.MaxHealth);
    Data::JsonFields::Read(j, "Damage", r.Damage);
}

}  // namespace CodeBase::StaticData
