#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

// Makes a copy of a template around itself once a second, each copy living ten seconds; only
// scenes place it.
class PrefabSpawner : public engine::Component {
public:
    static constexpr float Interval = 1.0f;
    static constexpr float CopyLifetime = 10.0f;

    engine::Template prefab;

    // Starts the loop, unless one is still running: enabling the component again while its
    // object stayed active keeps the one loop, and showing the object again starts a new one.
    void OnEnable() override;

    bool IsSpawning() const { return !_loopAlive.expired(); }

private:
    engine::Routine SpawnLoop();

    // Lives exactly as long as the running loop's frame: a loop stopped with its object drops it.
    std::weak_ptr<const bool> _loopAlive;
};
