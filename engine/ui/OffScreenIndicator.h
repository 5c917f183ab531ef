#pragma once
#include <glm/vec3.hpp>

namespace engine {

// Places an indicator for a screen point on the border of a rectangle around the screen centre.
class OffScreenIndicator {
public:
    // `screenPosition` (pixels, z the depth in front of the camera) becomes the point where the ray
    // from `screenCentre` towards it meets the border of the rectangle centre +- `screenBounds`,
    // with the centre's depth; `angle` becomes that ray's direction in radians from the screen's
    // x axis. A point behind the camera (negative depth) is mirrored through the centre first,
    // since the projection turns it upside down. A point on the centre, or one that is not a
    // number, has no direction of its own: it is taken as straight ahead (up on the screen), or
    // straight behind (down) when its depth is negative.
    static void PositionAndAngle(glm::vec3& screenPosition, float& angle, const glm::vec3& screenCentre,
                                 const glm::vec3& screenBounds);
};

}  // namespace engine
