/*
 * Connects the activator's heal event to the view's effect and disconnects it on Dispose.
 */
#include "game/ui/HealPresenter.h"

namespace CodeBase::UI {

HealPresenter::HealPresenter(GameServices::PlayerHeal::HealthPackActivator* healthPackActivator, HealUI* healUI)
    : _healthPackActivator(healthPackActivator), _healUI(healUI) {
    // With either end null the id stays 0, so Dispose has nothing to undo.
    if (!healthPackActivator || !healUI) return;
    _subscription = healthPackActivator->OnHeal.Subscribe(healUI, [view = healUI] { view->ActivateHealFX(); });
}

void HealPresenter::Dispose() {
    if (_subscription && _healthPackActivator) _healthPackActivator->OnHeal.Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace CodeBase::UI
