/*
 * Looks the save service up once on waking, then spends the trigger on its first contact.
 */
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
    // Set before the save, so a contact raised while saving also returns early.
    _used = true;
    // Without a service nothing is saved, yet the trigger is still used up.
    if (_saveLoadService) _saveLoadService->SaveProgress();
    Destroy(gameObject());
}

}  // namespace CodeBase
