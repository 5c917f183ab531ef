/*
 * Unhooks a dying watcher so its transform keeps no dangling pointer.
 */
#include "engine/core/TransformWatcher.h"

#include "engine/core/Transform.h"

namespace engine {

TransformWatcher::~TransformWatcher() {
    if (_watched) _watched->RemoveWatcher(this);
}

}  // namespace engine
