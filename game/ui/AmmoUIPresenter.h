#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/AmmoUI.h"

namespace CodeBase::Weapons {
class Ammo;
}

namespace CodeBase::UI {

// Not disposable; its binding still ends when the level releases it.
class AmmoUIPresenter {
public:
    AmmoUIPresenter(AmmoUI* ammoUI, Weapons::Ammo* ammo);
    ~AmmoUIPresenter();
    AmmoUIPresenter(const AmmoUIPresenter&) = delete;
    AmmoUIPresenter& operator=(const AmmoUIPresenter&) = delete;

private:
    engine::Ref<AmmoUI> _ammoUI;
    engine::Ref<Weapons::Ammo> _ammo;
    std::uint64_t _subscription = 0;
};

}  // namespace CodeBase::UI
