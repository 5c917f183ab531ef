#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Data {

// The hero's hit points as the record keeps them.
struct State {
    float CurrentHP = 0.0f;
    float MaxHP = 0.0f;

    void ResetHP() { CurrentHP = MaxHP; }
};

template <class Json>
void to_json(Json& j, const State& s) {
    j = Json::object();
    j["CurrentHP"] = s.CurrentHP;
    j["MaxHP"] = s.MaxHP;
}

template <class Json>
void from_json(const Json& j, State& s) {
    JsonFields::Read(j, "CurrentHP", s.CurrentHP);
    JsonFields::Read(j, "MaxHP", s.MaxHP);
}

}  // namespace CodeBase::Data
