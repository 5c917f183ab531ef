/*
 * Forwards each health update to the bar while the presenter lives, provided both were given.
 */
#include "game/ui/BusActiveHPBarPresenter.h"

namespace CodeBase::UI {

BusActiveHPBarPresenter::BusActiveHPBarPresenter(Logic::HealthSystem* healthSystem, BusActiveHPBarUI* busActiveHpBarUI)
    : _healthSystem(healthSystem), _busActiveHpBarUI(busActiveHpBarUI) {
    if (!healthSystem || !busActiveHpBarUI) return;
    _subscription = healthSystem->OnUpdateHP.Subscribe(
        busActiveHpBarUI, [view = busActiveHpBarUI](bool full, float value) { view->UpdateBar(full, value); });
}

BusActiveHPBarPresenter::~BusActiveHPBarPresenter() {
    // A health system destroyed first makes the reference test false, and its event is left alone.
    if (_subscription && _healthSystem) _healthSystem->OnUpdateHP.Unsubscribe(_subscription);
}

}  // namespace CodeBase::UI
