#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace CodeBase::PellinCode {

// Makes an instance of its template at its own place once per interval of game time, for as long
// as it lives, the first an interval after it starts. The interval and the template are taken
// when it starts.
class EnemySpawnerScript : public engine::Component {
public:
    engine::Template spawnPrefab;  // editor value
    float spawnerInterval = 3.5f;  // seconds; editor value

    void Start() override;

    // Starts the chain on `owner`: one routine that waits and makes an instance, again and again,
    // so the links never nest however long it runs. An interval of 0 or less (or not a number) or
    // a template that cannot be made is refused with an error, and nothing is made.
    static void StartSpawning(engine::Component& owner, const engine::Template& prefab, float interval);

private:
    static engine::Routine Spawn(engine::Component& owner, engine::Template prefab, float interval);
};

}  // namespace CodeBase::PellinCode
