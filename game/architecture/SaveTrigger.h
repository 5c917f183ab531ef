#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Infrastructure {
class ISaveLoadService;
}

namespace CodeBase {

// A zone in a level that saves the progress on contact and then removes itself; a save that fails
// keeps the zone, and the next entry tries again.
class SaveTrigger : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    Infrastructure::ISaveLoadService* _saveLoadService = nullptr;  // global, lives for the run
    bool _used = false;  // the destroy lands at the end of the frame; a second contact before it must not save
};

}  // namespace CodeBase
