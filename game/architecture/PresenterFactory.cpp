/*
 * Builds presenters that join game objects to their UI, and gives each to the current level's
 * holder, which decides how long it lives. OwnBy has to name that holder before any presenter is
 * created and is called with null afterwards.
 */
#include "game/architecture/PresenterFactory.h"

#include "engine/core/Log.h"
#include "game/architecture/LevelPresenters.h"
#include "game/ui/AmmoUIPresenter.h"
#include "game/ui/BusActiveHPBarPresenter.h"
#include "game/ui/DamageIndicatorPresenter.h"
#include "game/ui/HealPresenter.h"
#include "game/ui/LoseScreenPresenter.h"

namespace CodeBase::Infrastructure {

// The holder is borrowed, not owned, so it must outlive the creation calls.
void PresenterFactory::OwnBy(LevelPresenters* owner) { _owner = owner; }

// A shared pointer to void still destroys the real presenter type, which lets one list hold
// unrelated presenters.
void PresenterFactory::Keep(std::shared_ptr<void> presenter) {
    // With no holder the reference is released on return. A presenter then survives only as long
    // as the caller keeps the pointer it was given.
    if (_owner) _owner->Keep(std::move(presenter));
    else engine::Log::Error("PresenterFactory: no level holds the presenters; their bindings end at once");
}

// Returns nothing, so the holder has the only reference to this presenter.
void PresenterFactory::DamageIndicatorPresenter(UI::DamageIndicator* indicator, UI::DamageIndicatorUI* ui) {
    Keep(std::make_shared<UI::DamageIndicatorPresenter>(indicator, ui));
}

std::shared_ptr<UI::HealPresenter> PresenterFactory::HealPresenter(
    GameServices::PlayerHeal::HealthPackActivator* healthPackActivator, UI::HealUI* healUI) {
    auto p = std::make_shared<UI::HealPresenter>(healthPackActivator, healUI);
    // Passes a copy, so the holder and the caller share ownership.
    Keep(p);
    return p;
}

std::shared_ptr<UI::BusActiveHPBarPresenter> PresenterFactory::BusActiveHpBarPresenter(
    Logic::HealthSystem* healthSystem, UI::BusActiveHPBarUI* busActiveHPBarUI) {
    auto p = std::make_shared<UI::BusActiveHPBarPresenter>(healthSystem, busActiveHPBarUI);
    Keep(p);
    return p;
}

std::shared_ptr<UI::LoseScreenPresenter> PresenterFactory::LoseScreenPresenter(UI::LoseScreenUI* loseScreenUI,
                                                                               Logic::LoseGameManager* loseGameManager,
                                                                               Logic::HealthSystem* healthSystem) {
    auto p = std::make_shared<UI::LoseScreenPresenter>(loseScreenUI, loseGameManager, healthSystem);
    Keep(p);
    return p;
}

std::shared_ptr<UI::AmmoUIPresenter> PresenterFactory::AmmoUIPresenter(UI::AmmoUI* ammoUI, Weapons::Ammo* ammo) {
    auto p = std::make_shared<UI::AmmoUIPresenter>(ammoUI, ammo);
    Keep(p);
    return p;
}

}  // namespace CodeBase::Infrastructure
