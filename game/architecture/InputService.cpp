/*
 * Answers each button query by asking OnScreenButtons about one fixed name. Nothing is remembered
 * between calls, so an answer holds for the current frame alone and a caller has to poll every
 * frame to catch a release.
 */
#include "game/architecture/InputService.h"

#include "engine/ui/OnScreenButtons.h"

namespace CodeBase::Infrastructure {

using engine::OnScreenButtons;

bool InputService::IsHealthPackBtnUp() const { return OnScreenButtons::ReleasedThisFrame(HealthPack); }
bool InputService::IsGrenadeBtnUp() const { return OnScreenButtons::ReleasedThisFrame(GrenadeThrow); }
bool InputService::IsRifleAmmoBuyBtnUp() const { return OnScreenButtons::ReleasedThisFrame(RifleAmmoBuy); }
bool InputService::IsShotgunAmmoBuyBtnUp() const { return OnScreenButtons::ReleasedThisFrame(ShotgunAmmoBuy); }
bool InputService::IsHealthPackBuyBtnUp() const { return OnScreenButtons::ReleasedThisFrame(HealthPackBuy); }
bool InputService::IsGrenadeBuyBtnUp() const { return OnScreenButtons::ReleasedThisFrame(GrenadeBuy); }
bool InputService::IsAttackButtonUp() const { return OnScreenButtons::ReleasedThisFrame(Fire); }

}  // namespace CodeBase::Infrastructure
