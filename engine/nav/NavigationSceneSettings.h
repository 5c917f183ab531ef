#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

// A scene's own navigation settings, in place of the NavigationSystem's defaults while that scene
// is the active one: read when the scene activates and its mesh is built, so a level sets its
// crowd's capacity and the layers its mesh treats as obstacles. The first one found in the
// scene counts; a scene without one gets the defaults.
class NavigationSceneSettings : public Component {
public:
    NavigationSettings settings;
};

}  // namespace engine
