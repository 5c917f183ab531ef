/*
 * Keeps a text label equal to the amount held by the wallet's gold object. The subscribe phase
 * looks the gold up and listens to its two change events, and each event rewrites the label from
 * the stored amount. Enabling and disabling the view attach and detach those handlers, so the
 * lookup has to come first.
 */
#include "game/ui/GoldSystemUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Text.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/defence/GoldResource.h"
#include "game/defence/IResourcesService.h"

namespace CodeBase::UI {

using Logic::ResourcesLoot::GoldResource;
using Logic::ResourcesLoot::IResourcesService;

void GoldSystemUI::Construct(GoldResource* /*goldResource*/) {}

void GoldSystemUI::InitNSubscribes() {
    // Set before the early return, so a later enable still calls Subscribe, which does nothing
    // while no gold is held.
    _subscribePhaseRan = true;
    Infrastructure::LocalDiContainer* installer = Infrastructure::LocalDiContainer::Instance.get();
    engine::di::Container* container = installer ? installer->GetContainer() : nullptr;
    if (!container) {
        engine::Log::Error("GoldSystemUI: the level's container has not run; the gold counter is not bound");
        return;
    }
    _resourcesService = container->Resolve<IResourcesService>();
    _goldService = _resourcesService ? _resourcesService->GetGoldResource() : nullptr;
    if (_resourcesService && !_goldService)
        engine::Log::Error("GoldSystemUI: the wallet has no gold yet; the gold counter is not bound");
    // An inactive view only keeps the reference here; OnEnable attaches the handlers later.
    if (isActiveAndEnabled()) Subscribe();
}

void GoldSystemUI::StartOnLoaded() {
    UpdateGoldText();
}

void GoldSystemUI::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void GoldSystemUI::OnDisable() {
    Unsubscribe();
}

void GoldSystemUI::OnDestroy() {
    Unsubscribe();
}

void GoldSystemUI::Subscribe() {
    GoldResource* gold = _goldService.get();
    // Both the subscribe phase and OnEnable can reach this point; the flag keeps one change from
    // calling the handlers twice.
    if (_subscribed || !gold) return;
    gold->OnIncrease.Subscribe(this, [this](int amount, int added) { OnIncreaseGold(amount, added); });
    gold->OnDeacrease.Subscribe(this, [this](int amount, int taken) { OnDecreaseGold(amount, taken); });
    _subscribed = true;
}

void GoldSystemUI::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // A gold object the wallet has since replaced went with its subscribers.
    if (GoldResource* gold = _goldService.get()) {
        // The cast selects removal by owner, so no subscription ids are stored.
        gold->OnIncrease.Unsubscribe(static_cast<const void*>(this));
        gold->OnDeacrease.Unsubscribe(static_cast<const void*>(this));
    }
}

void GoldSystemUI::UpdateGoldText() {
    const GoldResource* gold = _goldService.get();
    // With an Amount of 150 the label reads "150"; without gold it keeps its previous text.
    if (goldText && gold) goldText->SetText(std::to_string(gold->Amount));
}

void GoldSystemUI::OnIncreaseGold(int /*amount*/, int /*addAmount*/) {
    UpdateGoldText();
}

void GoldSystemUI::OnDecreaseGold(int /*amount*/, int /*decreaseAmount*/) {
    UpdateGoldText();
}

}  // namespace CodeBase::UI
