/*
 * Forwards each request raised by the damage indicator to the view that draws it. The constructor
 * subscribes, and Dispose, which the destructor also runs, takes the subscription back.
 */
#include "game/ui/DamageIndicatorPresenter.h"

namespace CodeBase::UI {

DamageIndicatorPresenter::DamageIndicatorPresenter(DamageIndicator* damageIndicator,
                                                   DamageIndicatorUI* damageIndicatorUI)
    : _damageIndicator(damageIndicator), _damageIndicatorUI(damageIndicatorUI) {
    if (!damageIndicator || !damageIndicatorUI) return;
    _subscription = damageIndicator->OnCreateIndicator.Subscribe(
        damageIndicatorUI, [view = damageIndicatorUI](bool visible, glm::vec3 position, float angle) {
            view->CreateDamageIndicator(visible, position, angle);
        });
}

void DamageIndicatorPresenter::Dispose() {
    if (_subscription && _damageIndicator) _damageIndicator->OnCreateIndicator.Unsubscribe(_subscription);
    // With the id at 0 a second call does nothing, so Dispose may run before the destructor does.
    _subscription = 0;
}

}  // namespace CodeBase::UI
