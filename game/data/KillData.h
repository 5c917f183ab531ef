/*
 * Stores the cleared spawners as a JSON array of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "game/data/JsonFields.h"

namespace CodeBase::Data {

struct KillData {
    std::vector<std::string> ClearedSpawners;
};

template <class Json>
void to_json(Json& j, const KillData& k) {
    j = Json::object();
    j["ClearedSpawners"] = k.ClearedSpawners;
}

template <class Json>
void from_json(const Json& j, KillData& k) {
    // The list is replaced only once each element has been read; a number in third place is
    // reported as ClearedSpawners[2].
    JsonFields::Read(j, "ClearedSpawners", k.ClearedSpawners);
}

}  // namespace CodeBase::Data
