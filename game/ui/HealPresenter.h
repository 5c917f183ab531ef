/*
 * Ties a health pack activator's heal event to the healing effect for as long as the presenter
 * lives.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/defence/HealthPackActivator.h"
#include "game/ui/HealUI.h"

namespace CodeBase::UI {

class HealPresenter {
public:
    HealPresenter(GameServices::PlayerHeal::HealthPackActivator* healthPackActivator, HealUI* healUI);
    ~HealPresenter() { Dispose(); }
    // A copy would hold the same id, and its destructor would end the first presenter's
    // subscription.
    HealPresenter(const HealPresenter&) = delete;
    HealPresenter& operator=(const HealPresenter&) = delete;

    void Dispose();

private:
    engine::Ref<GameServices::PlayerHeal::HealthPackActivator> _healthPackActivator;
    engine::Ref<HealUI> _healUI;
    engine::Event<>::Id _subscription = 0;
};

}  // namespace CodeBase::UI
