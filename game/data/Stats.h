/*
 * Holds two damage figures that convert to and from JSON under the same two keys, so a written
 * record reads back into the same fields.
 */
#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Data {

struct Stats {
    float Damage = 0.0f;
    float DamageRadius = 0.0f;
};

template <class Json>
void to_json(Json& j, const Stats& s) {
    j = Json::object();
    j["Damage"] = s.Damage;
    j["DamageRadius"] = s.DamageRadius;
}

template <class Json>
void from_json(const Json& j, Stats& s) {
    JsonFields::Read(j, "Damage", s.Damage);
    JsonFields::Read(j, "DamageRadius", s.DamageRadius);
}

}  // namespace CodeBase::Data
