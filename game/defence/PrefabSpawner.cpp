#include "game/defence/PrefabSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void PrefabSpawner::OnEnable() {
    if (IsSpawning()) return;
    if (prefab.empty() || !engine::Template::Exists(prefab.path())) {
        // Once here, not once a second from the loop.
        engine::Log::Error("PrefabSpawner: \"" + gameObject()->name() + "\" has no registered template to copy (\"" +
                           prefab.path() + "\")");
        return;
    }
    StartCoroutine(SpawnLoop());
}

engine::Routine PrefabSpawner::SpawnLoop() {
    const auto alive = std::make_shared<const bool>(true);
    _loopAlive = alive;
    for (;;) {
        const glm::vec3 r = engine::Random::insideUnitSphere();
        const glm::vec3 at = transform()->position();
        // The depth offset is not used: the copies stand in the spawner's own z plane.
        if (engine::GameObject* copy =
                engine::Object::Instantiate(prefab, {at.x + r.x, at.y + r.y, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            engine::Object::Destroy(copy, CopyLifetime);
        co_await engine::WaitForSeconds(Interval);
    }
}
