/*
 * Builds the HUD on the rig's two canvases and checks its geometry, its pointer handling and its
 * draw order. The layout test repeats for six screen sizes: it fills the widgets with wide
 * contents, runs a frame, then turns each widget into a named rectangle that is tested against the
 * screen and against the others. The other two tests need no frame, as they read only component
 * flags and the canvas order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/UI_ObjectiveItem.h"

namespace {

struct ScreenSize {
    int width, height;
};

// The name is there for the failure message, which would otherwise show only that two rectangles
// met.
struct Piece {
    std::string name;
    engine::UIRect rect;
};

// Half a unit of slack absorbs rounding in the layout: on a screen 1280 wide, a right edge at
// 1280.4 passes and one at 1280.6 fails.
bool Inside(const engine::UIRect& r, glm::vec2 screen) {
    const float slack = 0.5f;
    return r.min.x >= -slack && r.min.y >= -slack && r.max().x <= screen.x + slack && r.max().y <= screen.y + slack;
}
// The comparisons are strict, so pieces that only touch count as apart: for spans 0 to 10 and 10
// to 20, 10 < 10 is false.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}
// The component's own object must carry a RectTransform, as the result is used unchecked.
// Rectangles from both canvases are compared with each other and with the screen size, so they
// have to share one space.
engine::UIRect RectOf(const engine::Component* c) {
    return c->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
}

// The HUD built for each screen, with four notification rows standing and the bus's bar shown:
// every piece lies inside the screen, the pieces keep apart, and each label fits its box.
TEST(HudLayout, EverythingStaysOnTheScreenApartAndReadable) {
    // The sizes run from wide (2400x1080) through 4:3 to upright (720x1280), since anchored pieces
    // crowd together differently in each shape.
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{1920, 1080}, ScreenSize{800, 600},
                                  ScreenSize{2400, 1080}, ScreenSize{1024, 768}, ScreenSize{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        hudtest::HudRig rig(size.width, size.height);
        const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        const auto level = content::ui::AddLevelHud(rig.canvasRoot);
        const auto overlay = content::ui::AddOverlayHud(rig.overlayRoot);
        for (int i = 0; i < 4; ++i)
            level.notifications->NotificationPanel_OnNotificationCreate("Spare Parts Pickuped: 9999", glm::vec4(1.0f));
        level.ammo->UpdateAmmoText(999, 9999, CodeBase::Weapons::AmmoId::Rifle);
        level.gold->goldText->SetText("999999");
        // The bus's bar starts hidden, so it is switched on by hand before the frame that lays
        // everything out.
        overlay.busBar->HpSlider->gameObject()->SetActive(true);
        rig.Frame();

        // The rows share a parent with their template, which is child 0, so children 1 to 4 are
        // the four notifications in the order they were created. The first and the last stand for
        // the block's two ends.
        engine::Transform* rows = level.notifications->notificationTemplate->transform()->parent();
        const std::vector<Piece> pieces = {
            {"ammunition", RectOf(level.ammo)},
            {"gold", RectOf(level.gold)},
            {"spare parts", RectOf(level.spareParts)},
            {"notifications", RectOf(rows->GetChild(1)->gameObject()->GetComponent<engine::RectTransform>())},
            {"last notification", RectOf(rows->GetChild(4)->gameObject()->GetComponent<engine::RectTransform>())},
            {"player's bar", RectOf(level.playerHealth)},
            {"bus's bar", RectOf(overlay.busBar)},
            {"reticle", RectOf(overlay.reticle)},
        };
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(pieces[i].rect, screen)) << pieces[i].name;
            // Starting at i + 1 compares each pair once and never a piece with itself: 28 pairs
            // for the 8 pieces.
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(Overlap(pieces[i].rect, pieces[j].rect)) << pieces[i].name << " / " << pieces[j].name;
        }
        // Stacked under the counters, oldest on top.
        EXPECT_LT(RectOf(rows->GetChild(1)->gameObject()->GetComponent<engine::RectTransform>()).max().y,
                  RectOf(level.spareParts).min.y);

        // Compares the size the text asks for with the box it was given, so a label that would be
        // cut off or spill over fails even when its box is well placed.
        for (auto* text : rig.canvasRoot->GetComponentsInChildren<engine::Text>()) {
            const glm::vec2 box = text->rectTransform()->rect().size;
            const glm::vec2 need = text->PreferredSize();
            EXPECT_LE(need.x, box.x + 0.5f) << text->gameObject()->name() << " \"" << text->text << "\"";
            EXPECT_LE(need.y, box.y + 0.5f) << text->gameObject()->name() << " \"" << text->text << "\"";
        }
        // The reticle's square never grows past its editor limit.
        EXPECT_LE(overlay.reticle->MaxSize, CodeBase::UI::DynamicReticle::kMaxSizeHigh);
    }
}

// The touch controls sit under the HUD: none of its graphics may catch a pointer.
TEST(HudLayout, NothingOfTheHudTakesPointers) {
    hudtest::HudRig rig;
    content::ui::AddLevelHud(rig.canvasRoot);
    content::ui::AddOverlayHud(rig.overlayRoot);
    content::ui::AddObjectiveMarker(rig.canvasRoot, rig.cameraObject);
    int graphics = 0;
    // Passing true takes in inactive objects too, so a piece that is hidden now, like the bus's
    // bar, cannot start catching pointers once it is shown.
    for (engine::GameObject* root : {rig.canvasRoot, rig.overlayRoot})
        for (auto* g : root->GetComponentsInChildren<engine::Graphic>(true)) {
            ++graphics;
            EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name();
        }
    // Without this count the test would pass on an empty hierarchy, having checked nothing.
    EXPECT_GT(graphics, 0);
}

// The screens on the level canvas cover the reticle and the bars with the level behind them.
TEST(HudLayout, TheOverlayDrawsUnderTheLevelCanvas) {
    hudtest::HudRig rig;
    content::ui::AddOverlayHud(rig.overlayRoot);
    const auto canvases = engine::Canvas::RootCanvasesInDrawOrder();
    // An assertion that ends the test, because front() and back() on an empty list are undefined.
    // The first canvas in the list is drawn first and so lies underneath.
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases.front()->gameObject(), rig.overlayRoot);
    EXPECT_EQ(canvases.back()->gameObject(), rig.canvasRoot);
}

}  // namespace
