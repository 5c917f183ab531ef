/*
 * Routes both visibility callbacks through one switch that gives the two objects opposite states;
 * each reference is tested alone, so an empty one does not stop the other.
 */
#include "game/defence/ObjectiveVisible.h"

namespace CodeBase::Logic::ResourcesLoot {

void ObjectiveVisible::OnBecameInvisible() {
    Show(false);
}

void ObjectiveVisible::OnBecameVisible() {
    Show(true);
}

void ObjectiveVisible::Show(bool objectiveInView) {
    if (engine::GameObject* marker = ObjectiveUi.get()) marker->SetActive(objectiveInView);
    if (engine::GameObject* indicator = offScreenIndicator.get()) indicator->SetActive(!objectiveInView);
}

}  // namespace CodeBase::Logic::ResourcesLoot
