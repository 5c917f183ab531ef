// The tutorial's texts, desktop and touch, name every control and fit their boxes inside the
// tutorial's panel at every window size, at a legible height.
#include <gtest/gtest.h>

#include <string>

#include "content/ui/Screens.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ui/TutorialScreen.h"

namespace {

// Testing two opposite corners is enough because the rects are axis-aligned: if min and max both
// lie in outer, so do the other two corners.
bool Inside(const engine::UIRect& inner, const engine::UIRect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max());
}

}  // namespace

TEST(TutorialText, NamesEveryControl) {
    struct Case {
        const char* what;
        std::string text;
        // Substrings looked up with a case-sensitive find. The space after "R ", "3 " and "4 " is
        // part of the match, so an R inside a word such as FIRE or RELOAD does not count as the
        // reload key.
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"desktop",
         std::string(content::ui::TutorialDesktopControls) + "\n" + content::ui::TutorialDesktopBus,
         {"W A S D", "Mouse", "Left button", "R ", "Space", "1, 2", "3 ", "4 ", "Escape", "pause", "green zone", "SHOP",
          "SAVE"}},
        {"touch",
         std::string(content::ui::TutorialTouchControls) + "\n" + content::ui::TutorialTouchBus,
         {"stick", "look", "FIRE", "RELOAD", "JUMP", "RIFLE", "GRENADE", "HEAL", "pause", "green zone", "SHOP",
          "SAVE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : c.names) EXPECT_NE(c.text.find(name), std::string::npos) << name;
    }
    // Only the touch controls text is searched here; the bus text is not part of this check.
    EXPECT_EQ(std::string(content::ui::TutorialTouchControls).find("Escape"), std::string::npos)
        << "a touch screen has no Escape";
}

TEST(TutorialText, FitsItsPanelAtEverySize) {
    struct Size {
        int w, h;
    };
    // Three aspect ratios: 4:3, 9:5 and 16:9 at two scales. 900x500 is the lowest window and
    // 800x600 the narrowest.
    const Size sizes[] = {{800, 600}, {900, 500}, {1280, 720}, {1920, 1080}};
    const std::pair<const char*, const char*> variants[] = {
        {content::ui::TutorialDesktopControls, content::ui::TutorialDesktopBus},
        {content::ui::TutorialTouchControls, content::ui::TutorialTouchBus},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // Each size gets its own runtime and a newly built screen, so no layout carries over from
        // the size before. The screen size is set before the canvas and the tutorial are created.
        engine::Runtime rt;
        engine::UISystem::Install(rt);
        engine::Screen::SetSize(size.w, size.h);
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>()->Stretch();
        auto* tutorial = content::ui::AddTutorialScreen(root);
        engine::Transform* panel = tutorial->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::UIRect panelRect = panel->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        // A UIRect is a min corner and a size, so at 800x600 this outer rect runs from (0, 0) to
        // (800, 600).
        EXPECT_TRUE(Inside(panelRect, {glm::vec2(0.0f), glm::vec2(size.w, size.h)}));
        auto* controls = panel->Find("Controls")->gameObject()->GetComponent<engine::Text>();
        auto* bus = panel->Find("Bus")->gameObject()->GetComponent<engine::Text>();
        // Both variants go through the same two Text components, so a box has to hold the longer
        // of its two texts.
        for (const auto& [controlsText, busText] : variants) {
            controls->SetText(controlsText);
            bus->SetText(busText);
            // Covers all the texts under the panel, not just the two replaced above.
            for (auto* text : panel->gameObject()->GetComponentsInChildren<engine::Text>()) {
                SCOPED_TRACE(text->gameObject()->name());
                const glm::vec2 box = text->rectTransform()->rect().size;
                const glm::vec2 need = text->PreferredSize();
                // Half a unit of slack absorbs rounding: a box 300 wide accepts a text needing
                // 300.5 but not 301.
                EXPECT_LE(need.x, box.x + 0.5f);
                EXPECT_LE(need.y, box.y + 0.5f);
                EXPECT_GE(text->fontSize, 11.0f);
                EXPECT_TRUE(Inside(text->rectTransform()->canvasRect(), panelRect));
            }
        }
    }
    // The size is set through a static call and not on the runtime, so it is put back for later
    // tests.
    engine::Screen::Reset();
}
