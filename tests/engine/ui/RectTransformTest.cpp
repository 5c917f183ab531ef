/*
 * Pins down how anchors, pivot, offsets and rotation turn into a rectangle in canvas coordinates,
 * with the origin at the bottom left of an 800 x 600 screen. No test runs a Frame: canvasRect has
 * to reflect changes to the rect, its parent or the screen size as soon as it is read.
 */
#include "UiFixture.h"

using namespace engine;

namespace {
// Compares with a small tolerance, since anchor fractions and rotation bring rounding.
void ExpectRect(const UIRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.size.x, size.x, 1e-3);
    EXPECT_NEAR(r.size.y, size.y, 1e-3);
}
}  // namespace

TEST_F(UiFixture, RootCanvasCoversTheScreen) {
    ExpectRect(canvasObj->GetComponent<RectTransform>()->canvasRect(), {0, 0}, {800, 600});
    Screen::SetSize(1024, 768);
    ExpectRect(canvasObj->GetComponent<RectTransform>()->canvasRect(), {0, 0}, {1024, 768});
}

// The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
// anchor. For the top-right case, (800, 600) + (-10, -20) = (790, 580), and taking off the full
// size for a pivot of (1, 1) gives (690, 530). Stretched, 800 - 40 = 760 wide leaves 20 on each
// side.
TEST_F(UiFixture, AnchorsPivotAndOffsetsPlaceTheRect) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 min, size;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530}, {100, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {5, 6}, {10, 10}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {760, 580}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520}, {800, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = GameObject::Create(c.what, canvasObj->transform())->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->canvasRect(), c.min, c.size);
    }
}

TEST_F(UiFixture, NestedRectsFollowTheirParent) {
    RectTransform* parent = Rect("panel", canvasObj, {100, 100}, {200, 100});
    auto* child = GameObject::Create("fill", parent->transform())->AddComponent<RectTransform>();
    child->Stretch();
    ExpectRect(child->canvasRect(), {100, 100}, {200, 100});
    // The anchors now span a quarter of the parent's 200 px, so the width is 50.
    child->anchorMax = {0.25f, 1.0f};  // a quarter-full bar
    ExpectRect(child->canvasRect(), {100, 100}, {50, 100});
    parent->anchoredPosition = {0, 0};
    ExpectRect(child->canvasRect(), {0, 0}, {50, 100});
}

TEST_F(UiFixture, RotationTurnsAboutThePivot) {
    RectTransform* r = Rect("arrow", canvasObj, {0, 0}, {100, 10});
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {0, 0};
    r->rotationZ = 90.0f;
    // The result is the box around the turned rect: 100 x 10 about (400, 300) becomes 10 x 100
    // starting at (395, 250).
    ExpectRect(r->canvasRect(), {395, 250}, {10, 100});
    // 40 px above the pivot lies within the turned length of 50 but outside the unrotated height.
    EXPECT_TRUE(r->ContainsCanvasPoint({400, 340}));
    EXPECT_FALSE(r->ContainsCanvasPoint({440, 300}));  // inside the unrotated rect only
}

TEST_F(UiFixture, SetPositionPutsThePivotOnAScreenPoint) {
    RectTransform* parent = Rect("panel", canvasObj, {100, 100}, {200, 100});
    RectTransform* marker = Rect("marker", parent->gameObject(), {0, 0}, {20, 20});
    marker->pivot = {0.5f, 0.5f};
    // The target is in screen coordinates, so the parent's offset of (100, 100) must be taken out.
    // It also lies outside the parent, which does not limit it.
    marker->SetPosition({640, 360});
    EXPECT_NEAR(marker->position().x, 640, 1e-3);
    EXPECT_NEAR(marker->position().y, 360, 1e-3);
    ExpectRect(marker->canvasRect(), {630, 350}, {20, 20});
    // True selects the horizontal axis.
    marker->SetSizeWithCurrentAnchors(true, 60);
    EXPECT_NEAR(marker->canvasRect().size.x, 60, 1e-3);
}
