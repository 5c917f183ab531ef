/*
 * Routes two separate events to the lose screen: the lose manager's to Show and the health
 * system's to BusDestroyedShow. Either source may be null, and the other is still bound.
 */
#include "game/ui/LoseScreenPresenter.h"

namespace CodeBase::UI {

LoseScreenPresenter::LoseScreenPresenter(LoseScreenUI* loseScreenUI, Logic::LoseGameManager* loseGameManager,
                                         Logic::HealthSystem* healthSystem)
    : _loseScreenUI(loseScreenUI), _loseGameManager(loseGameManager), _healthSystem(healthSystem) {
    if (!loseScreenUI) return;
    if (loseGameManager)
        _loseSubscription = loseGameManager->OnLoseGame.Subscribe(loseScreenUI, [view = loseScreenUI] { view->Show(); });
    if (healthSystem)
        _diedSubscription =
            healthSystem->OnDied.Subscribe(loseScreenUI, [view = loseScreenUI] { view->BusDestroyedShow(); });
}

void LoseScreenPresenter::Dispose() {
    // Each id is tested on its own, since one source may have been bound without the other.
    if (_loseSubscription && _loseGameManager) _loseGameManager->OnLoseGame.Unsubscribe(_loseSubscription);
    if (_diedSubscription && _healthSystem) _healthSystem->OnDied.Unsubscribe(_diedSubscription);
    // Zeroed ids let a repeated call do nothing.
    _loseSubscription = _diedSubscription = 0;
}

}  // namespace CodeBase::UI
