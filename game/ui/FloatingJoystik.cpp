/*
 * Prepares the stick when its object is created: settles which component the object keeps, then
 * finds or adds its rectangle.
 */
#include "game/ui/FloatingJoystik.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void FloatingJoystik::Awake() {
    // The component this lookup returns is the one that stays.
    if (gameObject()->GetComponent<FloatingJoystik>() != this) {
        engine::Log::Error("FloatingJoystik: one per object; the second on " + gameObject()->name() + " is removed");
        Destroy(this);
        // Leaving here keeps the removed one from adding a rectangle.
        return;
    }
    rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform) rectTransform = gameObject()->AddComponent<engine::RectTransform>();
}

}  // namespace CodeBase::UI
