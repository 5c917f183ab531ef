#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/DamageIndicatorUI.h"

namespace CodeBase::UI {

// Binds the damage indicator's event to its view for as long as the level keeps the presenter.
class DamageIndicatorPresenter {
public:
    DamageIndicatorPresenter(DamageIndicator* damageIndicator, DamageIndicatorUI* damageIndicatorUI);
    ~DamageIndicatorPresenter() { Dispose(); }
    DamageIndicatorPresenter(const DamageIndicatorPresenter&) = delete;
    DamageIndicatorPresenter& operator=(const DamageIndicatorPresenter&) = delete;

    void Dispose();

private:
    engine::Ref<DamageIndicator> _damageIndicator;
    engine::Ref<DamageIndicatorUI> _damageIndicatorUI;
    engine::Event<bool, glm::vec3, float>::Id _subscription = 0;
};

}  // namespace CodeBase::UI
