#include "game/architecture/SaveTrigger.h"

#include "engine/core/GameObject.h"
#include "game/architecture/DIService.h"
#include "game/architecture/ISaveLoadService.h"

namespace CodeBase {

void SaveTrigger::Awake() {
    _saveLoadService = Infrastructure::DIService::dIContainer().Container->Resolve<Infrastructure::ISaveLoadService>();
}

void SaveTrigger::OnTriggerEnter(engine::Collider*) {
    if (_used) return;
    // A save that did not reach the disk (a full one, say) leaves the zone for another try.
    if (!_saveLoadService || !_saveLoadService->SaveProgress()) return;
    _used = true;
    Destroy(gameObject());
}

}  // namespace CodeBase
