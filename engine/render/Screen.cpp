/*
 * Clamps each side of the surface alone, so 0x600 becomes 1x600.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
}

}  // namespace engine
