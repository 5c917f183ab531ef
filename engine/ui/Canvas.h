#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class VerticalLayoutGroup;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a UI tree. Screen-space canvases cover the screen and draw in sortOrder (ties: creation
// order), higher on top. A world-space canvas lies in the plane of its object's Transform (x right,
// y up, one canvas unit = `worldScale` metres), sized by its own RectTransform and projected through
// the main camera; world-space canvases draw before every screen-space one and take no pointers.
// Canvases nested inside another canvas draw as part of it.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float worldScale = 0.01f;

    ~Canvas() override;
    void Awake() override;
    void OnDestroy() override;

    bool isRootCanvas() const;
    // The running runtime's root canvases that are active and enabled, in draw order (world-space
    // first, then by sortOrder ascending); none without a runtime.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    // Every live layout group in this canvas's subtree, active or not, in hierarchy order (parents
    // before their children). Kept until something is added to or removed from the subtree, so the
    // per-frame layout pass does not search the whole tree.
    const std::vector<VerticalLayoutGroup*>& LayoutGroupsInSubtree() const;

private:
    unsigned long long _serial = 0;  // creation order within the runtime
    mutable std::vector<VerticalLayoutGroup*> _layoutGroups;
    mutable std::uint32_t _layoutGroupsVersion = 0;
    mutable bool _layoutGroupsKept = false;
};

}  // namespace engine
