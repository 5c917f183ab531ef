/*
 * Listens for increases of two wallet currencies and raises one event for each, carrying a
 * finished text and its colour. Handlers are added once the component is enabled and its
 * initialisation phase has run, whichever comes second. The remembered currency pointers both
 * prevent double subscription and tell at removal whether the wallet still holds the same objects.
 */
#include "game/ui/NotificationPanel.h"

#include "game/defence/GoldResource.h"
#include "game/defence/IResourcesService.h"
#include "game/defence/SparePartsResource.h"

namespace CodeBase::UI {

using Logic::ResourcesLoot::GoldResource;
using Logic::ResourcesLoot::IResourcesService;
using Logic::ResourcesLoot::SparePartsResource;

void NotificationPanel::Construct(IResourcesService* resourcesService) {
    _resourcesService = resourcesService;
}

void NotificationPanel::InitNSubscribes() {
    // Set even while disabled, so that a later OnEnable knows it may subscribe.
    _subscribePhaseRan = true;
    if (isActiveAndEnabled()) Subscribe();
}

void NotificationPanel::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void NotificationPanel::OnDisable() {
    Unsubscribe();
}

void NotificationPanel::OnDestroy() {
    Unsubscribe();
}

void NotificationPanel::Subscribe() {
    IResourcesService* wallet = _resourcesService.get();
    if (!wallet) return;
    // Each currency has its own guard: a missing one does not block the other, and a repeated call
    // adds nothing.
    if (GoldResource* gold = wallet->GetGoldResource(); gold && !_goldSubscribed) {
        gold->OnIncrease.Subscribe(this, [this](int amount, int added) { GoldResourceOnIncrease(amount, added); });
        _goldSubscribed = gold;
    }
    if (SparePartsResource* parts = wallet->GetSparePartsResource(); parts && !_sparePartsSubscribed) {
        parts->OnIncrease.Subscribe(
            this, [this](int amount, int added) { SparePartsResource_OnAmountedChanged(amount, added); });
        _sparePartsSubscribed = parts;
    }
}

void NotificationPanel::Unsubscribe() {
    // Only from the currencies the wallet still holds: replaced ones went with their subscribers.
    if (IResourcesService* wallet = _resourcesService.get()) {
        // The remembered pointer is only compared, never dereferenced, because its currency may
        // have been replaced since.
        if (GoldResource* gold = wallet->GetGoldResource(); gold && gold == _goldSubscribed)
            gold->OnIncrease.Unsubscribe(static_cast<const void*>(this));
        if (SparePartsResource* parts = wallet->GetSparePartsResource(); parts && parts == _sparePartsSubscribed)
            parts->OnIncrease.Unsubscribe(static_cast<const void*>(this));
    }
    // Cleared even when the wallet is gone, otherwise the next Subscribe would take the handlers
    // as still attached.
    _goldSubscribed = nullptr;
    _sparePartsSubscribed = nullptr;
}

void NotificationPanel::GoldResourceOnIncrease(int /*amount*/, int addAmount) {
    // Shows the second argument: a call with (65, 25) gives "Gold Pickuped: 25".
    OnNotificationCreate.Raise("Gold Pickuped: " + std::to_string(addAmount), goldNotificationColor);
}

void NotificationPanel::SparePartsResource_OnAmountedChanged(int /*Amount*/, int addAmount) {
    OnNotificationCreate.Raise("Spare Parts Pickuped: " + std::to_string(addAmount), sparePartsColor);
}

}  // namespace CodeBase::UI
