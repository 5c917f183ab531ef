#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/defence/AmmoShop.h"
#include "game/ui/AmmoShopUIInfo.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace CodeBase::Infrastructure {
class AudioService;
class IStaticDataService;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::UI {
class ActionPanelUI;
}

namespace CodeBase::Logic::AmmoShop_ {

// The shop window on the level canvas: the button that opens it beside the bus, the window with
// its price rows, four buy buttons and close button. Purchases themselves go through the named
// on-screen buttons to the bus's AmmoShop; this view only opens, closes, prices and greys out.
class AmmoShopUI : public engine::Component, public Infrastructure::IInitializable, public Infrastructure::IStartable {
public:
    // Editor references; the window and its buttons may sit anywhere on the canvas.
    engine::Ref<engine::GameObject> shop;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> rifleAmmoBtn;
    engine::Ref<engine::Button> shotgunAmmoBtn;
    engine::Ref<engine::Button> healthPackBtn;
    engine::Ref<engine::Button> grenadeBtn;
    std::vector<AmmoShopUIInfo> ShopUiInfoList;

    // Built by Construct, walked in the order they were filled.
    std::vector<std::pair<InventoryPlayer::AmmunitionId, AmmoShopUIInfo>> AmmunitionDictionary;
    AmmoShop::AmmoButtons AmmoBtnDictionary;
    AmmoShop::AmmunitionButtons AmmunitionBtnDictionary;

    void Construct(Infrastructure::AudioService* audioService, Infrastructure::IStaticDataService* staticDataService,
                   AmmoShop* ammoShop, UI::ActionPanelUI* actionPanelUI);

    void InitNSubscribes() override;
    void StartOnLoaded() override;
    // The shop is another root of the level: it is left only while it still lives.
    void OnDestroy() override;

    // A row whose kind has no price keeps its label and is reported.
    void UpdateCost(Infrastructure::IStaticDataService* staticData);
    void OpenShop();
    void CloseShop();
    void ShowShopButton(bool state);
    void OnCheckGoldForBuy();
    void PlayShopUIButtonSfx();

    engine::Button* GetShopButton() const { return shopButton.get(); }
    engine::GameObject* GetShop() const { return shop.get(); }

private:
    void ChangeActionBar(bool state);
    static void SetShown(engine::Component* target, bool shown);

    engine::Ref<AmmoShop> _ammoShop;
    engine::Ref<UI::ActionPanelUI> _actionPanelUI;
    // Lives on a persistent object; held by Ref all the same, since a run can end under the view.
    engine::Ref<Infrastructure::AudioService> _audioService;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    bool _subscribed = false;
};

}  // namespace CodeBase::Logic::AmmoShop_
