/*
 * Builds a canvas holding the action bar and the touch controls at a chosen screen size, then
 * measures the result in two tests. The first checks that the view's button and text references
 * point into the right cells; the second repeats its geometry, caption and raycast checks over a
 * table of screen sizes. Both go through one fixture, which sets the global screen size before
 * building and runs a frame before anything is measured. Its destructor resets that global state,
 * so one size does not leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/MobileControls.h"
#include "content/ui/ActionBar.h"
#include "content/ui/Hud.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/GameStatics.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/CanvasMain.h"

namespace {

using content::ui::ActionBarLayout;
using engine::UIRect;

// The order matters: indexes 0 to 3 are matched with the view's slot buttons, and the layout test
// reads 4 and 5 as the consumables.
const char* const kCells[] = {"Slot1", "Slot2", "Slot3", "Slot4", "GrenadeThrow", "HealthPack"};

// Strict comparisons let rectangles share an edge: spans 0 to 10 and 10 to 20 do not overlap,
// because 10 < 10 is false.
bool Overlap(const UIRect& a, const UIRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The level canvas as the level builds it: the touch surfaces under everything, the bar, then
// the touch buttons.
struct BarOnCanvas {
    // Declared first because the initializer of ui uses it, and members are initialized in
    // declaration order.
    engine::Runtime rt;
    engine::UISystem& ui = engine::UISystem::Install(rt);
    engine::GameObject* root = nullptr;
    engine::GameObject* touch = nullptr;
    CodeBase::UI::ActionPanelUI* view = nullptr;

    BarOnCanvas(int width, int height) {
        CodeBase::Infrastructure::GameStatics::Reset();
        // Set before the bar is built, since AddActionBar receives only the canvas root and no
        // size.
        engine::Screen::SetSize(width, height);
        root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>()->Stretch();
        // Built inactive and then shown, as a scene is.
        root->SetActive(false);
        auto* surfaces = engine::GameObject::Create("TouchSurfaces", root->transform());
        surfaces->AddComponent<engine::RectTransform>()->Stretch();
        view = content::ui::AddActionBar(root);
        content::AddMobileControls(root, root->AddComponent<CodeBase::UI::CanvasMain>(), surfaces);
        touch = root->transform()->Find("MobileControls")->gameObject();
        root->SetActive(true);
        rt.Frame(1.0f / 60.0f);  // the touch layout scales itself to the screen
    }
    // This body runs before the members are destroyed, so the runtime still exists during both
    // resets.
    ~BarOnCanvas() {
        engine::Screen::Reset();
        CodeBase::Infrastructure::GameStatics::Reset();
    }

    // The result of Find is dereferenced unchecked, so the name must belong to a child of the bar.
    engine::GameObject* Cell(const char* name) const { return view->transform()->Find(name)->gameObject(); }
    UIRect RectOf(const engine::GameObject* g) const { return g->GetComponent<engine::RectTransform>()->canvasRect(); }
};

TEST(ActionBar, ItsViewHoldsEveryButtonAndLabelOfTheBar) {
    BarOnCanvas bar(1280, 720);
    CodeBase::UI::ActionPanelUI* view = bar.view;
    EXPECT_EQ(view->gameObject()->name(), "ActionBar");
    const engine::Ref<engine::Button>* slots[] = {&view->slot1Button, &view->slot2Button, &view->slot3Button,
                                                  &view->slot4Button};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kCells[i]);
        ASSERT_NE(slots[i]->get(), nullptr);
        EXPECT_EQ(slots[i]->get()->gameObject(), bar.Cell(kCells[i]));
        // Weapon slots must carry no OnScreenButton, while the two consumables checked below need
        // one whose buttonName equals the cell's name.
        EXPECT_EQ(bar.Cell(kCells[i])->GetComponent<engine::OnScreenButton>(), nullptr);
    }
    // Each count sits on its own cell.
    struct Label {
        const engine::Ref<engine::Text>& text;
        const char* cell;
    };
    const Label labels[] = {{view->pistolText, "Slot1"},
                            {view->rifleText, "Slot2"},
                            {view->shotGunText, "Slot3"},
                            {view->grenadeText, "GrenadeThrow"},
                            {view->healthPackText, "HealthPack"}};
    for (const Label& l : labels) {
        SCOPED_TRACE(l.cell);
        ASSERT_NE(l.text.get(), nullptr);
        EXPECT_EQ(l.text.get()->transform()->parent()->gameObject(), bar.Cell(l.cell));
    }
    for (const char* name : {"GrenadeThrow", "HealthPack"}) {
        auto* named = bar.Cell(name)->GetComponent<engine::OnScreenButton>();
        ASSERT_NE(named, nullptr) << name;
        EXPECT_EQ(named->buttonName, name);
    }
}

// Over the 3D scene and the touch areas at the bottom centre, in one row where the room allows and
// else with the consumables over the slots; each cell takes its own presses (a label over it never
// does), its caption legible, and none lies under a touch button or beside the player's bar.
TEST(ActionBar, ItSitsAtTheBottomCentreOnEveryScreenClearOfTheTouchButtonsAndLegible) {
    struct Screen {
        int width, height;
        float scale;
        bool oneRow;
        bool centred;    // else in the middle of the room between the player's column and the touch buttons
        // When false, the checks against the player's column, the touch buttons and the raycasts
        // are skipped; size, order and captions are still checked.
        bool roomForIt;  // between them
    };
    constexpr float kLegible = 11.0f / 12.0f;
    // The expected scales fit the smaller of width / 1280 and height / 720, held at 11/12 or more.
    // 2560x1080 gives min(2, 1.5) = 1.5; 1024x768 gives min(0.8, 1.07) = 0.8, which is raised to
    // 11/12.
    const Screen screens[] = {{1280, 720, 1.0f, true, true, true},      {1920, 1080, 1.5f, true, true, true},
                              {2560, 1080, 1.5f, true, true, true},     {1024, 768, kLegible, false, true, true},
                              {800, 600, kLegible, false, true, true},  {900, 500, kLegible, false, true, true},
                              {640, 360, kLegible, false, false, true}, {480, 320, kLegible, false, false, false},
                              {3840, 2160, 3.0f, true, true, true}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // A new fixture for each row, because the screen size is applied only in its constructor.
        BarOnCanvas bar(s.width, s.height);
        EXPECT_FLOAT_EQ(content::ui::ActionBarScale(), s.scale);
        const UIRect whole = bar.RectOf(bar.view->gameObject());
        if (s.centred) {
            EXPECT_NEAR(whole.center().x, s.width * 0.5f, 0.5f);
        }
        EXPECT_NEAR(whole.min.y, ActionBarLayout::bottom * s.scale, 0.5f);
        EXPECT_NEAR(whole.size.x, (s.oneRow ? ActionBarLayout::width : ActionBarLayout::slotsWidth) * s.scale, 0.5f);
        EXPECT_GE(whole.min.x, 0.0f);
        EXPECT_LE(whole.max().x, static_cast<float>(s.width));
        if (s.roomForIt) {
            EXPECT_GE(whole.min.x, content::ui::PlayerColumnRight());
        }

        std::vector<UIRect> touchButtons;
        for (auto* b : bar.touch->GetComponentsInChildren<engine::Button>())
            touchButtons.push_back(bar.RectOf(b->gameObject()));
        for (auto* b : bar.touch->GetComponentsInChildren<engine::OnScreenButton>())
            touchButtons.push_back(bar.RectOf(b->gameObject()));
        // With an empty list the overlap loop below would pass without testing anything.
        ASSERT_FALSE(touchButtons.empty());

        std::vector<UIRect> cells;
        for (const char* name : kCells) {
            SCOPED_TRACE(name);
            engine::GameObject* cell = bar.Cell(name);
            const UIRect r = bar.RectOf(cell);
            EXPECT_NEAR(r.size.x, ActionBarLayout::button * s.scale, 0.5f);
            // Comparing with the cells gathered so far covers each pair once, 15 pairs for six
            // cells.
            for (const UIRect& other : cells) EXPECT_FALSE(Overlap(r, other)) << "apart";
            cells.push_back(r);
            EXPECT_LE(r.max().x, whole.max().x + 0.01f);
            EXPECT_LE(r.max().y, whole.max().y + 0.01f);
            for (auto* text : cell->GetComponentsInChildren<engine::Text>()) {
                SCOPED_TRACE(text->gameObject()->name() + " \"" + text->text + "\"");
                EXPECT_GE(text->fontSize, 11.0f - 0.01f);
                EXPECT_LE(text->PreferredSize().x, text->rectTransform()->rect().size.x + 0.5f);
            }
            if (!s.roomForIt) continue;  // the touch buttons lie over it there
            for (const UIRect& t : touchButtons) EXPECT_FALSE(Overlap(r, t));
            // Probes the centre, a point high in the middle and one near the lower left corner;
            // for a 100 by 100 cell these are (50, 50), (50, 80) and (15, 15). The hit must be the
            // cell's own object, so a child label that caught the ray would fail.
            for (glm::vec2 at : {r.center(), r.min + r.size * glm::vec2(0.5f, 0.8f), r.min + r.size * 0.15f}) {
                engine::Graphic* hit = engine::EventSystem::Raycast(at);
                ASSERT_NE(hit, nullptr);
                EXPECT_EQ(hit->gameObject(), cell);
            }
        }
        // The slots in order along the bottom row; the consumables after them or over them.
        for (int i = 1; i < 4; ++i) EXPECT_GT(cells[i].min.x, cells[i - 1].max().x);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(cells[i].min.y, whole.min.y, 0.5f);
        // Holds in both layouts: the health pack is to the right of the grenade.
        EXPECT_GT(cells[5].min.x, cells[4].max().x);
        if (s.oneRow) {
            EXPECT_GT(cells[4].min.x, cells[3].max().x);
        } else {
            // y grows upward, so stacked consumables start above the top edge of the slots.
            EXPECT_GT(cells[4].min.y, cells[0].max().y);
        }
    }
}

}  // namespace
