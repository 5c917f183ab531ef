#pragma once

namespace engine {

class Transform;

// Hears when the world pose of one transform may have changed: its own pose or parent, or the pose
// or parent of any transform above it. Caches of world poses (physics) keep a list of what moved
// this way instead of looking at every transform they hold. The call comes from inside the change,
// so it must only take note: no transform changes, no watchers added or removed.
class TransformWatcher {
public:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    // The transform watched now, or null (also once it has been destroyed).
    Transform* watched() const { return _watched; }

    // `reparented`: the parent of the watched transform or of one above it changed.
    virtual void TransformChanged(bool reparented) = 0;

protected:
    // Stops watching.
    virtual ~TransformWatcher();

private:
    friend class Transform;
    Transform* _watched = nullptr;
    TransformWatcher* _next = nullptr;  // the next watcher of the same transform
};

}  // namespace engine
