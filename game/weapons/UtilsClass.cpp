/*
 * Forwards each call to the helpers in CodeBase::UtilsClass, so a change to the maths there also
 * changes what the weapons get.
 */
#include "game/weapons/UtilsClass.h"

#include "game/UtilsClass.h"

namespace CodeBase::Weapons {

glm::vec3 UtilsClass::GetMouseWorldPosition() {
    return CodeBase::UtilsClass::MouseWorldPosition(mainCamera);
}

glm::vec3 UtilsClass::GetRandomDir() {
    return CodeBase::UtilsClass::GetRandomDir();
}

float UtilsClass::GetAngleFromVector(const glm::vec3& vector) {
    return CodeBase::UtilsClass::GetAngleFromVector(vector);
}

}  // namespace CodeBase::Weapons
