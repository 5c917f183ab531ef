// The action bar in a real window over the level's street, beside the touch controls: every cell
// inside the window, its numbers light on a dark backing. Skipped without a display.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/LevelScene.h"
#include "content/scenes/MobileControls.h"
#include "content/ui/ActionBar.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/CanvasMain.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/e2e/StreetWindow.h"

namespace {

using Size = e2e::WindowSize;

// Adds nothing to the base fixture; the class of its own lets the window sizes at the end be bound
// to this suite alone.
class ActionBarWindow : public e2e::WindowSizeTest {};

TEST_P(ActionBarWindow, EveryCellIsDrawnReadablyOverTheStreet) {
    const Size size = GetParam();

    e2e::StreetWindow street;
    ASSERT_TRUE(street.Open(size.width, size.height, content::Level1Layout(), {0.0f, 0.7f, 0.0f}, {0.0f, 0.5f, 0.0f}));
    // The layout and the pixel checks below both rest on the requested size, so a window of
    // another width ends the test here.
    ASSERT_EQ(engine::Screen::width(), size.width);

    auto* canvasRoot = e2e::StreetWindow::AddCanvas();
    // Built inactive and then shown, as a scene is.
    canvasRoot->SetActive(false);
    content::AddMobileControls(canvasRoot, canvasRoot->AddComponent<CodeBase::UI::CanvasMain>());
    // No Construct or subscribe phase follows, so this bar has no models; its counts are written
    // straight through the view's own update methods.
    CodeBase::UI::ActionPanelUI* view = content::ui::AddActionBar(canvasRoot);
    canvasRoot->SetActive(true);
    // Counts of a level under way, one of them in three figures.
    view->UpdateText(view->pistolText.get(), 119);
    view->UpdateText(view->rifleText.get(), 32);
    view->UpdateText(view->shotGunText.get(), 6);
    view->UpdateAmunitionText(CodeBase::UI::ActionPanelUI::AmmunitionId::Grenade, 2);
    view->UpdateAmunitionText(CodeBase::UI::ActionPanelUI::AmmunitionId::HealthPack, 3);

    for (int frame = 0; frame < 4; ++frame) street.window.Frame();
    // The size goes into the picture's name, so the four runs don't overwrite one another's shots.
    const std::string path =
        street.window.Shot("actionbar-" + std::to_string(size.width) + "x" + std::to_string(size.height));
    ASSERT_FALSE(path.empty());
    street.window.Close();

    // From here the pixels come from the saved picture and the rectangles from the canvas objects,
    // which outlive the closed window.
    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, size.width);
    ASSERT_EQ(img.h, size.height);
    auto light = [](glm::ivec3 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // Dark is judged on the sum of the channels: a grey of 60 gives 180 and counts, a grey of 70
    // gives 210 and does not.
    auto dark = [](glm::ivec3 p) { return p.r + p.g + p.b < 200; };
    for (const char* name : {"Slot1", "Slot2", "Slot3", "Slot4", "GrenadeThrow", "HealthPack"}) {
        SCOPED_TRACE(name);
        engine::GameObject* cell = view->transform()->Find(name)->gameObject();
        const engine::UIRect r = cell->GetComponent<engine::RectTransform>()->canvasRect();
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max().x, static_cast<float>(size.width));
        const engine::UIRect count =
            cell->transform()->Find("Count")->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        const engine::UIRect caption =
            cell->transform()->Find("Caption")->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        // Slot4 has a Count object, but no number was written to it above, so no light pixels are
        // asked of it.
        if (std::string(name) != "Slot4") {
            EXPECT_GT(e2e::CountPixels(img, count, light), 15);
        }
        // Captions may be dimmer and smaller than numbers: a grey of 160 counts here though it is
        // not light, and nine pixels are enough.
        EXPECT_GT(e2e::CountPixels(img, caption, [](glm::ivec3 p) { return p.r > 150 && p.g > 150 && p.b > 150; }), 8);
        // The backing must outweigh the text more than three to one: 300 light pixels need at
        // least 901 dark ones, which a bright street showing through would not give.
        EXPECT_GT(e2e::CountPixels(img, r, dark), 3 * e2e::CountPixels(img, r, light));
    }
}

// The first two sizes share the 16:9 shape, 800x600 is narrower at 4:3, and 900x500 is slightly
// wider at 1.8.
INSTANTIATE_TEST_SUITE_P(Sizes, ActionBarWindow,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}, Size{900, 500}),
                         e2e::WindowSizeName);

}  // namespace
