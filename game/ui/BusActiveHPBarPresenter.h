/*
 * Declares the link that carries health updates to the bar for its own lifetime.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/defence/HealthSystem.h"
#include "game/ui/BusActiveHPBarUI.h"

namespace CodeBase::UI {

// Not disposable; its binding still ends when the level releases it.
class BusActiveHPBarPresenter {
public:
    BusActiveHPBarPresenter(Logic::HealthSystem* healthSystem, BusActiveHPBarUI* busActiveHpBarUI);
    ~BusActiveHPBarPresenter();
    // A copy would hold the same subscription id, and whichever was destroyed first would end the
    // other's binding.
    BusActiveHPBarPresenter(const BusActiveHPBarPresenter&) = delete;
    BusActiveHPBarPresenter& operator=(const BusActiveHPBarPresenter&) = delete;

private:
    engine::Ref<Logic::HealthSystem> _healthSystem;
    engine::Ref<BusActiveHPBarUI> _busActiveHpBarUI;
    // Zero means that nothing is bound.
    engine::Event<bool, float>::Id _subscription = 0;
};

}  // namespace CodeBase::UI
