#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace CodeBase::PellinCode {

// Behaves as EnemySpawnerScript does: one instance of its template per interval at its own place,
// the interval and the template taken when it starts.
class EnemySpawnerInsideCollider : public engine::Component {
public:
    engine::Template spawnPrefab;  // editor value
    float spawnerInterval = 3.5f;  // seconds; editor value

    void Start() override;
};

}  // namespace CodeBase::PellinCode
