/*
 * Builds small UI trees, runs a frame and checks the ImGui vertices or the layout rectangles that
 * result. Tests add components through the fixture's helpers, call Frame and read ui.drawData(),
 * which the local helpers flatten into one vertex list and search by colour, so a pure colour
 * serves as the name of a drawn item. Canvas coordinates run up from the bottom of an 800 x 600
 * screen, while ImGui's run down from the top. Layout groups place their children during Frame, so
 * their results are read after it.
 */
#include "UiFixture.h"

#include <imgui.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Anti-aliased fills add a transparent fringe half a pixel outside; geometry checks skip it.
struct Vtx {
    glm::vec2 pos;
    int r, g, b, a;
};

// Joins the vertices of the command lists in list order, so an index in the result tells draw
// order even across lists. Null draw data gives an empty vector, which the searches report as
// nothing drawn.
std::vector<Vtx> Vertices(const ImDrawData* d) {
    std::vector<Vtx> out;
    if (!d) return out;
    for (int i = 0; i < d->CmdListsCount; ++i)
        for (const ImDrawVert& v : d->CmdLists[i]->VtxBuffer)
            out.push_back({{v.pos.x, v.pos.y},
                           int(v.col >> IM_COL32_R_SHIFT & 0xFF), int(v.col >> IM_COL32_G_SHIFT & 0xFF),
                           int(v.col >> IM_COL32_B_SHIFT & 0xFF), int(v.col >> IM_COL32_A_SHIFT & 0xFF)});
    return out;
}

// Alpha of the first vertex of the given pure colour, or -1 when none was drawn.
int AlphaOf(const ImDrawData* d, int r, int g, int b) {
    // Alpha takes no part in the match: a colour drawn fully transparent returns 0, which differs
    // from the -1 of a colour not drawn.
    for (const auto& v : Vertices(d))
        if (v.r == r && v.g == g && v.b == b) return v.a;
    return -1;
}

// Index of the first vertex of a colour: draw order.
int FirstIndexOf(const ImDrawData* d, int r, int g, int b) {
    auto vs = Vertices(d);
    for (std::size_t i = 0; i < vs.size(); ++i)
        if (vs[i].r == r && vs[i].g == g && vs[i].b == b) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = Rect("outer", canvasObj, {0, 0}, {400, 400});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Rect("inner", outer->gameObject(), {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = inner->gameObject()->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    Image* sibling = Panel("sibling", outer->gameObject(), {200, 0}, {10, 10});
    // Only the outer group lies above this image, so it gets one factor of 0.5 where the inner
    // image gets two.
    sibling->color = {0, 1, 0, 0.8f};
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner->gameObject()), 0.25f);
    Frame();
    // 0.25 * 255 is 63.75, which rounds to 64.
    EXPECT_EQ(AlphaOf(ui.drawData(), 255, 0, 0), 64);
    EXPECT_EQ(AlphaOf(ui.drawData(), 0, 255, 0), 102);  // 0.8 * 0.5
    outer->GetComponent<CanvasGroup>()->alpha = 0.0f;  // a faded-out curtain draws nothing
    Frame();
    // -1 and not 0: the vertices must be missing, not merely transparent.
    EXPECT_EQ(AlphaOf(ui.drawData(), 255, 0, 0), -1);
}

TEST_F(UiFixture, DrawOrderIsHierarchyOrderThenSortOrder) {
    // The canvas with the higher sort order is made and filled first, so blue can come last only
    // through that order, not through creation order.
    GameObject* top = MakeCanvas("Curtain", 100);
    Panel("cover", top, {0, 0}, {800, 600})->color = {0, 0, 1, 1};
    Panel("first", canvasObj, {0, 0}, {10, 10})->color = {1, 0, 0, 1};
    Image* parent = Panel("second", canvasObj, {0, 0}, {10, 10});
    parent->color = {0, 1, 0, 1};
    Panel("child", parent->gameObject(), {0, 0}, {5, 5})->color = {1, 1, 0, 1};
    Frame();
    const ImDrawData* d = ui.drawData();
    ASSERT_NE(d, nullptr);
    const int red = FirstIndexOf(d, 255, 0, 0), green = FirstIndexOf(d, 0, 255, 0), yellow = FirstIndexOf(d, 255, 255, 0),
              blue = FirstIndexOf(d, 0, 0, 255);
    // One check is enough: a colour not drawn has index -1, so with red at 0 or more the rising
    // chain below forces the other three to be present too.
    ASSERT_GE(red, 0);
    EXPECT_LT(red, green);
    EXPECT_LT(green, yellow);
    EXPECT_LT(yellow, blue);
}

TEST_F(UiFixture, ImagePixelsFlipToImGuiCoordinates) {
    // The rectangle spans y 20 to 60 from the bottom. Turned over in a height of 600, its top edge
    // becomes 540 and its bottom edge 580.
    Panel("p", canvasObj, {10, 20}, {30, 40})->color = {1, 0, 1, 1};
    Frame();
    // The bounds start reversed: the first matching vertex replaces both, and if none is drawn
    // they stay as they are and the checks fail.
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& v : Vertices(ui.drawData()))
        if (v.r == 255 && v.g == 0 && v.b == 255 && v.a > 0) minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    EXPECT_FLOAT_EQ(minY, 600 - 60);
    EXPECT_FLOAT_EQ(maxY, 600 - 20);
}

TEST_F(UiFixture, HorizontalFillShrinksTheQuad) {
    Image* bar = Panel("bar", canvasObj, {100, 0}, {200, 10});
    bar->color = {0, 1, 1, 1};
    bar->type = Image::Type::Filled;
    // A quarter of the 200 px width is 50, so the right edge falls at 100 + 50 = 150.
    bar->fillAmount = 0.25f;
    Frame();
    float maxX = 0;
    for (const auto& v : Vertices(ui.drawData()))
        if (v.r == 0 && v.g == 255 && v.b == 255 && v.a > 0) maxX = std::max(maxX, v.pos.x);
    EXPECT_FLOAT_EQ(maxX, 150);
}

TEST_F(UiFixture, DisabledTextComponentIsNotDrawnButItsObjectStays) {
    RectTransform* r = Rect("label", canvasObj, {0, 0}, {300, 40});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Next Wave became in: 5";
    text->color = {1, 1, 1, 1};
    text->fontSize = 20;
    Frame();
    const auto withText = Vertices(ui.drawData()).size();
    // The text has 18 characters besides its spaces, so four vertices for each give about 72.
    EXPECT_GT(withText, 40u);  // a quad per glyph
    text->SetEnabled(false);
    Frame();
    // The label is the only thing on the canvas, so the count over all colours must fall to zero.
    EXPECT_EQ(Vertices(ui.drawData()).size(), 0u);
    EXPECT_TRUE(r->gameObject()->activeInHierarchy());
}

TEST_F(UiFixture, TextMeasuresWithDejaVuAndWraps) {
    EXPECT_TRUE(UIFont::usingDejaVu());
    const glm::vec2 one = UIFont::Measure("Gold", 20);
    const glm::vec2 two = UIFont::Measure("GoldGold", 20);
    EXPECT_NEAR(two.x, 2 * one.x, 0.5);
    EXPECT_FLOAT_EQ(one.y, 20);
    EXPECT_GT(UIFont::Measure("W", 40).x, UIFont::Measure("i", 40).x);
    RectTransform* r = Rect("label", canvasObj, {0, 0}, {60, 40});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Spare Parts Pickuped: 15";
    text->fontSize = 20;
    // At least two lines of 20 px. Nothing has set wrap yet, so this also relies on wrapping being
    // the default.
    EXPECT_GE(text->preferredHeight(), 40);  // wrapped at 60 px
    text->wrap = false;
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20);
    EXPECT_GT(text->preferredWidth(), 60);
}

TEST_F(UiFixture, VerticalLayoutStacksActiveChildrenOnly) {
    RectTransform* panel = Rect("panel", canvasObj, {100, 100}, {200, 300});
    auto* layout = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->paddingTop = 10;
    layout->paddingLeft = 5;
    layout->paddingRight = 5;
    layout->spacing = 4;
    RectTransform* template_ = Rect("template", panel->gameObject(), {0, 0}, {50, 30});
    template_->gameObject()->SetActive(false);
    RectTransform* a = Rect("a", panel->gameObject(), {0, 0}, {50, 30});
    RectTransform* b = Rect("b", panel->gameObject(), {0, 0}, {50, 20});
    // A centred pivot checks that the group places the child's edges and not its pivot point.
    b->pivot = {0.5f, 0.5f};
    Frame();
    // Top of the panel is y = 400.
    EXPECT_FLOAT_EQ(a->canvasRect().max().y, 390);
    EXPECT_FLOAT_EQ(a->canvasRect().min.x, 105);
    // The width comes from the group, 200 - 5 - 5 = 190, in place of the child's own 50; heights
    // stay the child's own.
    EXPECT_FLOAT_EQ(a->canvasRect().size.x, 190);
    EXPECT_FLOAT_EQ(b->canvasRect().max().y, 390 - 30 - 4);
    EXPECT_FLOAT_EQ(b->canvasRect().size.y, 20);
    template_->gameObject()->SetActive(true);
    Frame();
    // The template now takes the first slot, so a moves down by its height of 30 and the spacing
    // of 4.
    EXPECT_FLOAT_EQ(a->canvasRect().max().y, 390 - 30 - 4);
}

// The layout pass keeps its list of groups between frames: groups added, destroyed, switched off or
// moved into the canvas later must be seen as they are now (ASan catches a kept dangling group).
TEST_F(UiFixture, LayoutPassFollowsGroupsAddedDestroyedAndSwitchedOff) {
    RectTransform* panel = Rect("panel", canvasObj, {100, 100}, {200, 300});
    panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* a = Rect("a", panel->gameObject(), {0, 0}, {50, 30});
    Frame();
    EXPECT_FLOAT_EQ(a->canvasRect().max().y, 400);

    // A nested group made after the first pass lays out its own children.
    RectTransform* inner = Rect("inner", panel->gameObject(), {0, 0}, {50, 100});
    inner->gameObject()->AddComponent<VerticalLayoutGroup>()->paddingTop = 10;
    RectTransform* x = Rect("x", inner->gameObject(), {0, 0}, {20, 20});
    Frame();
    EXPECT_FLOAT_EQ(inner->canvasRect().max().y, 370);
    EXPECT_FLOAT_EQ(x->canvasRect().max().y, 360);

    // Switched off, the inner group leaves its child where it is put.
    inner->gameObject()->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
    x->anchoredPosition = {3, -70};
    // Read before the next Frame, so it is the place just set by hand; a group still at work would
    // move x's top back to 360.
    float put = x->canvasRect().min.y;
    Frame();
    EXPECT_FLOAT_EQ(x->canvasRect().min.y, put);
    inner->gameObject()->GetComponent<VerticalLayoutGroup>()->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(x->canvasRect().max().y, 360);

    // Destroyed, it is gone from the pass.
    Object::Destroy(inner->gameObject()->GetComponent<VerticalLayoutGroup>());
    Frame();
    x->anchoredPosition = {3, -70};
    put = x->canvasRect().min.y;
    Frame();
    EXPECT_FLOAT_EQ(x->canvasRect().min.y, put);

    // A group under an inactive object is skipped; a panel moved in from outside any canvas joins.
    panel->gameObject()->SetActive(false);
    a->anchoredPosition = {3, -70};
    put = a->canvasRect().min.y;
    Frame();
    // Switched on again with no Frame before the check, so a is measured before the group can move
    // it.
    panel->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(a->canvasRect().min.y, put);
    EXPECT_NE(put, 370.0f);  // where the group would have put it
    auto* loose = GameObject::Create("loose");
    auto* looseRect = loose->AddComponent<RectTransform>();
    // Anchors and pivot in the bottom-left corner put the rectangle at the canvas origin, so with
    // a height of 100 and no padding its first child's top lies at 100.
    looseRect->anchorMin = looseRect->anchorMax = looseRect->pivot = glm::vec2(0.0f);
    looseRect->sizeDelta = {100, 100};
    loose->AddComponent<VerticalLayoutGroup>();
    RectTransform* y = Rect("y", loose, {0, 0}, {10, 10});
    // The group was added while no canvas was above it, so this change of parent is what has to
    // bring it into the pass.
    loose->transform()->SetParent(canvasObj->transform(), false);
    Frame();
    EXPECT_FLOAT_EQ(y->canvasRect().max().y, 100);
}

TEST_F(UiFixture, SliderFillFollowsTheClampedValue) {
    RectTransform* bar = Rect("bar", canvasObj, {0, 0}, {200, 10});
    auto* fill = GameObject::Create("fill", bar->transform())->AddComponent<RectTransform>();
    fill->Stretch();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetValue(0.5f);
    // 0.5 * 200, with no Frame in between: SetValue resizes the fill at once.
    EXPECT_FLOAT_EQ(fill->canvasRect().size.x, 100);
    slider->SetValue(-0.3f);  // a hit before the health is clamped: shows empty
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(fill->canvasRect().size.x, 0);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(fill->canvasRect().size.x, 200);

    // Not finite (a 0/0 health ratio): refused, the bar keeps what it showed.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        SCOPED_TRACE(bad);
        // A known state before each bad value, 0.25 * 200 = 50. The log capture opens after it and
        // so covers the refused value alone.
        slider->SetValue(0.25f);
        LogCapture log;
        slider->SetValue(bad);
        EXPECT_FLOAT_EQ(slider->value(), 0.25f);
        EXPECT_FLOAT_EQ(fill->canvasRect().size.x, 50);
        EXPECT_EQ(log.Count("Slider on bar: value is not finite"), 1);
    }
}

TEST_F(UiFixture, WorldCanvasProjectsThroughTheMainCamera) {
    auto* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    GameObject* bar = GameObject::Create("HealthBar");
    bar->transform()->SetPosition({0, 0, 10});
    auto* rt = bar->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 20};
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldScale = 0.01f;
    auto* fill = GameObject::Create("fill", bar->transform())->AddComponent<RectTransform>();
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
    Frame();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : Vertices(ui.drawData()))
        if (v.r == 255 && v.g == 0 && v.b == 0 && v.a > 0) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
    // With no red vertex the bounds stay reversed, and this stops the test before the ratio is
    // taken.
    ASSERT_LT(lo.x, hi.x);
    // A 1 m x 0.2 m bar 10 m ahead sits centred on screen.
    EXPECT_NEAR((lo.x + hi.x) / 2, 400, 0.5);
    EXPECT_NEAR((lo.y + hi.y) / 2, 300, 0.5);
    // 100 / 20, whatever the distance or the field of view.
    EXPECT_NEAR((hi.x - lo.x) / (hi.y - lo.y), 5.0, 0.01);
    // The point is the bar's centre on screen, so the null cannot come from missing the bar.
    EXPECT_EQ(EventSystem::Raycast({400, 300}), nullptr);  // world canvases take no pointers
    bar->transform()->SetPosition({0, 0, -10});  // behind: nothing drawn
    Frame();
    EXPECT_EQ(AlphaOf(ui.drawData(), 255, 0, 0), -1);
}
