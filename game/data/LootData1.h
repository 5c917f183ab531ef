#pragma once
#include "engine/core/Event.h"
#include "game/data/JsonFields.h"
#include "game/data/Loot.h"
#include "game/data/LootPieceDataDictionary.h"

namespace CodeBase::Data {

// Collected loot of the older loot model; kept in the record with its initial values.
class LootData1 {
public:
    int Collected = 0;
    LootPieceDataDictionary LootPiecesOnScene;
    engine::Event<> Changed;  // not stored, and not carried over by copies

    LootData1() = default;
    LootData1(const LootData1& o) : Collected(o.Collected), LootPiecesOnScene(o.LootPiecesOnScene) {}
    LootData1& operator=(const LootData1& o) {
        Collected = o.Collected;
        LootPiecesOnScene = o.LootPiecesOnScene;
        return *this;
    }

    void Collect(const Loot& loot);
    void Add(int lootValue);
};

template <class Json>
void to_json(Json& j, const LootData1& d) {
    j = Json::object();
    j["Collected"] = d.Collected;
    j["LootPiecesOnScene"] = d.LootPiecesOnScene;
}

template <class Json>
void from_json(const Json& j, LootData1& d) {
    JsonFields::Read(j, "Collected", d.Collected);
    JsonFields::Read(j, "LootPiecesOnScene", d.LootPiecesOnScene);
}

}  // namespace CodeBase::Data
