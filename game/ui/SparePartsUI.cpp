/*
 * Keeps a text label in step with the wallet's spare parts. The label is written at StartOnLoaded
 * and again on each increase event, reading the amount from the resource itself instead of the
 * event's arguments. The handler is attached only after initialisation and while the component is
 * enabled.
 */
#include "game/ui/SparePartsUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/defence/IResourcesService.h"
#include "game/defence/SparePartsResource.h"

namespace CodeBase::UI {

using Logic::ResourcesLoot::IResourcesService;
using Logic::ResourcesLoot::SparePartsResource;

void SparePartsUI::Construct(IResourcesService* resourcesService) {
    _resourcesService = resourcesService;
}

void SparePartsUI::InitNSubscribes() {
    _subscribePhaseRan = true;
    if (isActiveAndEnabled()) Subscribe();
}

void SparePartsUI::StartOnLoaded() {
    UpdateText();
}

void SparePartsUI::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void SparePartsUI::OnDisable() {
    Unsubscribe();
}

void SparePartsUI::OnDestroy() {
    Unsubscribe();
}

// Asks the wallet afresh on each call, since the resource object can be replaced.
SparePartsResource* SparePartsUI::SpareParts() const {
    const IResourcesService* service = _resourcesService.get();
    return service ? service->GetSparePartsResource() : nullptr;
}

void SparePartsUI::Subscribe() {
    SparePartsResource* parts = SpareParts();
    if (_subscribedTo || !parts) return;
    parts->OnIncrease.Subscribe(this,
                                [this](int amount, int added) { SparePartsService_OnAmountChanged(amount, added); });
    _subscribedTo = parts;
}

void SparePartsUI::Unsubscribe() {
    if (!_subscribedTo) return;
    // Compares addresses without touching the old object; a replacement never had this handler.
    if (SparePartsResource* parts = SpareParts(); parts == _subscribedTo)
        parts->OnIncrease.Unsubscribe(static_cast<const void*>(this));
    _subscribedTo = nullptr;
}

void SparePartsUI::UpdateText() {
    // With either the label or the resource missing, the text stays as it was.
    if (const SparePartsResource* parts = SpareParts(); counterText && parts)
        counterText->SetText(std::to_string(parts->Amount));
}

void SparePartsUI::SparePartsService_OnAmountChanged(int /*amount*/, int /*addAmount*/) {
    UpdateText();
}

}  // namespace CodeBase::UI
