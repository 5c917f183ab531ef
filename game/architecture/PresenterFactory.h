/*
 * Declares the factory that joins a level's UI views to the gameplay objects they show, such as
 * the ammunition or the health system, with one method for each pairing. Four of the methods
 * return the new presenter as a shared_ptr; the damage indicator's returns nothing. The types are
 * only forward-declared, which is enough for pointers and shared_ptr in declarations, so a caller
 * that uses a returned presenter must include that presenter's own header.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace CodeBase::GameServices::PlayerHeal {
class HealthPackActivator;
}
namespace CodeBase::Logic {
class HealthSystem;
class LoseGameManager;
}  // namespace CodeBase::Logic
namespace CodeBase::Weapons {
class Ammo;
}
namespace CodeBase::UI {
class AmmoUI;
class AmmoUIPresenter;
class BusActiveHPBarPresenter;
class BusActiveHPBarUI;
class DamageIndicator;
class DamageIndicatorUI;
class HealPresenter;
class HealUI;
class LoseScreenPresenter;
class LoseScreenUI;
}  // namespace CodeBase::UI

namespace CodeBase::Infrastructure {

class LevelPresenters;

// Makes a level's presenters. Each one is handed to the level's holder (OwnBy), so it lives as
// long as its level and is released with it.
class PresenterFactory {
public:
    // The holder is set here and not in a constructor, so a factory can exist before its level's
    // holder does.
    void OwnBy(LevelPresenters* owner);

    void DamageIndicatorPresenter(UI::DamageIndicator* indicator, UI::DamageIndicatorUI* ui);
    std::shared_ptr<UI::HealPresenter> HealPresenter(GameServices::PlayerHeal::HealthPackActivator* healthPackActivator,
                                                     UI::HealUI* healUI);
    std::shared_ptr<UI::BusActiveHPBarPresenter> BusActiveHpBarPresenter(Logic::HealthSystem* healthSystem,
                                                                         UI::BusActiveHPBarUI* busActiveHPBarUI);
    std::shared_ptr<UI::LoseScreenPresenter> LoseScreenPresenter(UI::LoseScreenUI* loseScreenUI,
                                                                 Logic::LoseGameManager* loseGameManager,
                                                                 Logic::HealthSystem* healthSystem);
    std::shared_ptr<UI::AmmoUIPresenter> AmmoUIPresenter(UI::AmmoUI* ammoUI, Weapons::Ammo* ammo);

private:
    // shared_ptr<void> lets one holder keep presenters of unrelated types: the control block
    // remembers how to delete the real object, so its own destructor still runs.
    void Keep(std::shared_ptr<void> presenter);

    engine::Ref<LevelPresenters> _owner;
};

}  // namespace CodeBase::Infrastructure
