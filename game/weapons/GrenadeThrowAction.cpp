/*
 * Throws hand grenades from the player's inventory on a button or key release or press, with a
 * cooldown between throws. StartOnLoaded opens the input path, Update turns input into calls to
 * Throw, and Throw spawns the grenade, pushes it, takes one from the stock and announces the count
 * left. The inventory owns that count; this component stores only whether it is ready.
 */
#include "game/weapons/GrenadeThrowAction.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/architecture/InputService.h"
#include "game/defence/Ammunition.h"

namespace CodeBase::Weapons {

using Logic::InventoryPlayer::AmmunitionId;

GrenadeThrowAction::GrenadeThrowAction() {
    // Throw schedules this method by name, so the string here and the one passed to Invoke must
    // match.
    RegisterMethod("ResetThrow", [this] { ResetThrow(); });
}

void GrenadeThrowAction::Construct(Logic::InventoryPlayer::Ammunition* ammunition,
                                   Infrastructure::InputService* inputService) {
    _ammunition = ammunition;
    _inputService = inputService;
}

void GrenadeThrowAction::StartOnLoaded() {
    readyToThrow = true;
    camera = engine::Camera::main();
    isStarted = true;
}

// Button and key in one frame are two attempts; the second meets the cooldown.
void GrenadeThrowAction::Update() {
    if (!isStarted || engine::InputGate::Held()) return;
    if (_inputService && _inputService->IsGrenadeBtnUp()) Throw();
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha3)) Throw();
}

// One flag serves both messages of HasStock, so after the first error the other is silent too.
void GrenadeThrowAction::ReportOnce(const char* message) {
    if (!_reported) engine::Log::Error(std::string("GrenadeThrowAction: ") + message);
    _reported = true;
}

// A missing Grenade stack is an error, but a stack that has run down to 0 passes here and is
// turned away quietly in Throw.
bool GrenadeThrowAction::HasStock() {
    if (!_ammunition) ReportOnce("no inventory to take grenades from");
    else if (!_ammunition->AmmunitionDictionary.count(AmmunitionId::Grenade))
        ReportOnce("the inventory has no Grenade stack");
    else return true;
    return false;
}

int GrenadeThrowAction::GetGrenadeAmount() const {
    return _ammunition ? _ammunition->GetAmunitionAmount(AmmunitionId::Grenade) : 0;
}

// Returns the grenades left, whether or not one was thrown. With 3 in stock a throw returns 2, and
// another attempt during the cooldown returns 2 again and spends nothing.
int GrenadeThrowAction::Throw() {
    if (!HasStock()) return 0;
    const int count = GetGrenadeAmount();
    if (count < 1) return 0;
    if (!readyToThrow) return count;

    // Without its camera or attack point the throw goes from and along the thrower itself.
    const engine::Camera* view = camera.get();
    const engine::Transform* aim = view ? view->transform() : transform();
    const glm::vec3 origin = attackPoint ? attackPoint->position() : transform()->position();
    engine::GameObject* grenade = engine::Object::Instantiate(granadePrefab, origin, aim->rotation());
    if (!grenade) return count;  // the template is missing: said by the engine, nothing spent
    // Set only once the grenade exists, so a failed spawn costs neither a grenade nor the
    // cooldown.
    readyToThrow = false;
    if (auto* body = grenade->GetComponent<engine::Rigidbody>())
        body->AddForce(aim->forward() * throwForce + transform()->up() * throwUpwardForcs, engine::ForceMode::Impulse);
    else engine::Log::Error("GrenadeThrowAction: the grenade \"" + granadePrefab.path() + "\" has no Rigidbody");

    // Reduced before the count is read again, so that listeners and the caller get the number
    // after the throw.
    _ammunition->ReduceAmunition(AmmunitionId::Grenade);
    const int left = GetGrenadeAmount();
    OnGrenadeAction.Raise(left);
    Invoke("ResetThrow", throwCoolDown);
    return left;
}

}  // namespace CodeBase::Weapons
