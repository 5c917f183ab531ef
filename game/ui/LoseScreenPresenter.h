/*
 * Holds the two subscriptions that open the lose screen. Constructing the presenter makes them,
 * and Dispose or destruction ends them.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/LoseGameManager.h"
#include "game/ui/LoseScreenUI.h"

namespace CodeBase::UI {

// Both ways of losing reach the lose screen: the player's death and the bus's destruction.
class LoseScreenPresenter {
public:
    LoseScreenPresenter(LoseScreenUI* loseScreenUI, Logic::LoseGameManager* loseGameManager,
                        Logic::HealthSystem* healthSystem);
    ~LoseScreenPresenter() { Dispose(); }
    // A copy would share both ids, and destroying it would cut the first presenter off.
    LoseScreenPresenter(const LoseScreenPresenter&) = delete;
    LoseScreenPresenter& operator=(const LoseScreenPresenter&) = delete;

    void Dispose();

private:
    engine::Ref<LoseScreenUI> _loseScreenUI;
    engine::Ref<Logic::LoseGameManager> _loseGameManager;
    engine::Ref<Logic::HealthSystem> _healthSystem;
    // An id of 0 means not subscribed, as when that event's source was null.
    engine::Event<>::Id _loseSubscription = 0;
    engine::Event<>::Id _diedSubscription = 0;
};

}  // namespace CodeBase::UI
