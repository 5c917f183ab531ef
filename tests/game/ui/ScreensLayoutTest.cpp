// Where the content puts the screens and the wave HUD: on the screen at every size, scaled with
// it, and every button the topmost thing under its own middle when its view is up, even over a
// full-screen touch area laid out before them (as the mobile look area is).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "content/ui/Screens.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace {

using CodeBase::UI::CanvasMain;

// Plain pointers into the objects of the current runtime, good only while that runtime lives; each
// pass of the loops below therefore makes its own.
struct Built {
    engine::GameObject* root = nullptr;
    CanvasMain* canvas = nullptr;
    std::vector<engine::Component*> screens;  // every view that covers the screen
};

// Needs a live runtime with the UI system installed. Siblings created later lie on top, so the
// order here is part of what is tested: touch area, HUD, pause button, screens.
Built Build() {
    Built b;
    b.root = engine::GameObject::Create("Canvas");
    b.root->AddComponent<engine::Canvas>();
    b.root->AddComponent<engine::RectTransform>()->Stretch();
    b.canvas = b.root->AddComponent<CanvasMain>();
    auto* touchArea = engine::GameObject::Create("LookArea", b.root->transform());
    touchArea->AddComponent<engine::RectTransform>()->Stretch();
    // Invisible, but still a full-screen graphic beneath everything added after it.
    touchArea->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
    content::ui::AddWaveHud(b.root, b.canvas);
    content::ui::AddScreens(b.root, b.canvas, content::ui::AddPauseButton(b.root));
    // Only the views that are toggled against each other; the wave banner and the win countdown
    // belong to the HUD and are left out.
    b.screens = {b.canvas->LoseScreenUI, b.canvas->WinSreenUI, b.canvas->PauseScreenUI, b.canvas->TutorialScreen};
    return b;
}

engine::RectTransform* RectOf(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>();
}

}  // namespace

TEST(ScreensLayout, EveryButtonIsOnScreenScaledAndOnTopWhenItsViewIsUp) {
    struct Size {
        int w, h;
        float scale;  // of the 1280x720 layout
    };
    // The expected factor is height / 720 in all four rows. 2400x1080 is wider than 16:9 and still
    // expects 1080 / 720 = 1.5, not 2400 / 1280 = 1.875, so extra width must not enlarge the
    // layout.
    const Size sizes[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {854, 480, 480.0f / 720.0f}, {2400, 1080, 1.5f}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Runtime rt;
        engine::UISystem::Install(rt);
        engine::Screen::SetSize(size.w, size.h);
        Built b = Build();
        // The second value is a size, not a corner; with the minimum at zero the two coincide.
        const engine::UIRect screen{glm::vec2(0.0f), glm::vec2(size.w, size.h)};

        struct Target {
            const char* name;
            engine::Component* view;  // the screen it needs up, or null for the HUD
            engine::Button* button;
        };
        // Found by its path in the hierarchy, so renaming the panel or the button in the content
        // stops the test at the assert below.
        auto* pauseRestart = b.canvas->PauseScreenUI->transform()->Find("Panel/RestartButton");
        ASSERT_NE(pauseRestart, nullptr);
        const Target targets[] = {
            {"restart", b.canvas->LoseScreenUI, b.canvas->LoseScreenUI->restartButton.get()},
            {"next level", b.canvas->WinSreenUI, b.canvas->WinSreenUI->nextLevelButton.get()},
            {"continue", b.canvas->PauseScreenUI, b.canvas->PauseScreenUI->continueButton.get()},
            {"pause screen's restart", b.canvas->PauseScreenUI,
             pauseRestart->gameObject()->GetComponent<engine::Button>()},
            {"play", b.canvas->TutorialScreen, b.canvas->TutorialScreen->playBtn.get()},
            {"pause", nullptr, b.canvas->PauseScreenUI->pauseButton.get()},
            {"start wave", nullptr, b.canvas->WaveInfoPanelUI->startWaveButton.get()},
        };
        for (const Target& t : targets) {
            SCOPED_TRACE(t.name);
            // Leaves just the target's own screen active. For the HUD buttons the view is null,
            // which matches none of the screens, so all four go off and nothing covers the button.
            for (auto* s : b.screens) s->gameObject()->SetActive(s == t.view);
            const engine::UIRect r = RectOf(t.button)->canvasRect();
            // The rectangles are axis-aligned, so two opposite corners inside the screen put the
            // whole button inside.
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max()));
            engine::Graphic* hit = engine::EventSystem::Raycast(r.center());
            ASSERT_NE(hit, nullptr);
            // The hit is a Graphic and the target a Button, so their game objects are compared. A
            // label or panel that caught the ray in the button's place would fail here.
            EXPECT_EQ(hit->gameObject(), t.button->gameObject());
        }

        // An open screen keeps the HUD below from being pressed.
        for (auto* s : b.screens) s->gameObject()->SetActive(s == b.canvas->LoseScreenUI);
        const glm::vec2 pause = RectOf(b.canvas->PauseScreenUI->pauseButton.get())->canvasRect().center();
        // The hit must be the lose screen's root object itself, which shows that its backdrop
        // reaches as far as the pause button, beyond the central panel.
        EXPECT_EQ(engine::EventSystem::Raycast(pause)->gameObject(), b.canvas->LoseScreenUI->gameObject());

        // Panels and texts grow with the screen; the HUD stays in its corners.
        const engine::UIRect losePanel =
            RectOf(b.canvas->LoseScreenUI->restartButton.get())->parentRect()->canvasRect();
        // The panel is reached as the parent of its button. At 1920x1080 its width should be 560 *
        // 1.5 = 840, and the font size below 46 * 1.5 = 69.
        EXPECT_NEAR(losePanel.size.x, 560.0f * size.scale, 0.5f);
        EXPECT_NEAR(losePanel.center().x, size.w / 2.0f, 0.5f);
        EXPECT_NEAR(b.canvas->LoseScreenUI->loseText->fontSize, 46.0f * size.scale, 0.01f);
        const engine::UIRect wavePanel = RectOf(b.canvas->WaveInfoPanelUI)->canvasRect();
        EXPECT_NEAR(wavePanel.min.x, 16.0f * size.scale, 0.5f);
        // Y grows upward, so the top edge is max().y. At 1920x1080 the margin is 16 * 1.5 = 24,
        // which puts the panel's left edge at 24 and its top at 1056.
        EXPECT_NEAR(wavePanel.max().y, size.h - 16.0f * size.scale, 0.5f);
        const engine::UIRect banner = RectOf(b.canvas->WaveNotificationUI)->canvasRect();
        EXPECT_NEAR(banner.center().x, size.w / 2.0f, 0.5f);
        EXPECT_TRUE(screen.Contains(banner.min) && screen.Contains(banner.max()));
        const engine::UIRect timer = RectOf(b.canvas->WinTImerUI)->canvasRect();
        EXPECT_NEAR(timer.max().y, banner.max().y, 0.5f)
            << "the win countdown takes the banner's place, the banner being down by then";
        // The win screen is switched off at this point, since the lose screen alone was left
        // active above; the comparison is about placement, not visibility.
        const engine::UIRect winPanel = RectOf(b.canvas->WinSreenUI->nextLevelButton.get())->parentRect()->canvasRect();
        EXPECT_GT(timer.min.y, winPanel.max().y) << "and above the win screen, which opens while it shows";
    }
    // The screen size is global and would otherwise carry over into the next test.
    engine::Screen::Reset();
}

// The tutorial names every control: each of its texts still fits its box, legibly, on the
// smallest screens, and the panel's pieces keep apart.
TEST(ScreensLayout, TheTutorialLaysOutALongTextLegiblyAtEverySize) {
    // 800x600 is the one 4:3 size here, where width is tighter than height: 800 / 1280 = 0.625
    // against 600 / 720 = 0.83.
    for (const glm::ivec2 size : {glm::ivec2{800, 600}, {900, 500}, {1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Runtime rt;
        engine::UISystem::Install(rt);
        engine::Screen::SetSize(size.x, size.y);
        const Built b = Build();
        engine::Transform* panel = b.canvas->TutorialScreen->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        for (auto* text : panel->gameObject()->GetComponentsInChildren<engine::Text>()) {
            SCOPED_TRACE(text->gameObject()->name());
            // fontSize already includes the canvas scale, as the 46 * scale check in the test
            // above shows, so this floor applies to the text as displayed and not to its layout
            // size.
            EXPECT_GE(text->fontSize, 11.0f);
            // PreferredSize is the room the text asks for and the rect is what it was given; half
            // a unit is allowed for rounding.
            const glm::vec2 need = text->PreferredSize(), box = text->rectTransform()->rect().size;
            EXPECT_LE(need.y, box.y + 0.5f);
            EXPECT_LE(need.x, box.x + 0.5f);
        }

        const engine::UIRect screen{glm::vec2(0.0f), glm::vec2(size)};
        const engine::UIRect whole = panel->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        EXPECT_TRUE(screen.Contains(whole.min) && screen.Contains(whole.max()));
        std::vector<engine::UIRect> pieces;
        // Direct children only: a label nested in a button overlaps it by design and must not
        // count as a piece. One entry per child keeps the indices in step with children(), which
        // the failure message relies on.
        for (const auto& child : panel->gameObject()->children())
            pieces.push_back(child->GetComponent<engine::RectTransform>()->canvasRect());
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const engine::UIRect &p = pieces[i], &q = pieces[j];
                // Two pieces overlap only if their ranges cross on both axes. The comparisons are
                // strict, so pieces that merely touch pass: x ranges 0 to 100 and 100 to 200 fail
                // the test 100 < 100.
                EXPECT_FALSE(p.min.x < q.max().x && q.min.x < p.max().x && p.min.y < q.max().y && q.min.y < p.max().y)
                    << panel->gameObject()->children()[i]->name() << " / "
                    << panel->gameObject()->children()[j]->name();
            }
    }
    engine::Screen::Reset();
}
