// The action bar in a real window over the level's street, beside the touch controls: every cell
// inside the window, its numbers light on a dark backing. Skipped without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelScenery.h"
#include "content/scenes/MobileControls.h"
#include "content/ui/ActionBar.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameStatics.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/CanvasMain.h"
#include "tests/e2e/ScreenImage.h"

namespace {

struct Size {
    int width, height;
};

class ActionBarWindow : public ::testing::TestWithParam<Size> {};

int CountPixels(const e2e::Image8& img, const engine::UIRect& r, bool (*match)(glm::ivec3)) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y) + 1; y < static_cast<int>(r.max().y) - 1; ++y)
        for (int x = static_cast<int>(r.min.x) + 1; x < static_cast<int>(r.max().x) - 1; ++x)
            if (match(img.At(x, y))) ++n;
    return n;
}

TEST_P(ActionBarWindow, EveryCellIsDrawnReadablyOverTheStreet) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    const Size size = GetParam();
    CodeBase::Infrastructure::GameStatics::Reset();

    engine::Runtime rt;
    engine::Application::InstallSystems(rt, true);
    engine::SdlPlatform platform;
    engine::AppOptions options;
    options.width = size.width;
    options.height = size.height;
    ASSERT_TRUE(platform.Initialize(rt, options));
    ASSERT_EQ(engine::Screen::width(), size.width);

    const content::LevelLayout layout = content::Level1Layout();
    content::AddScenery(layout);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(layout.playerStart + glm::vec3(0.0f, 0.7f, 0.0f));
    cameraObject->transform()->LookAt(layout.busPosition + glm::vec3(0.0f, 0.5f, 0.0f));
    cameraObject->AddComponent<engine::Camera>();

    auto* canvasRoot = engine::GameObject::Create("Canvas");
    canvasRoot->AddComponent<engine::Canvas>();
    canvasRoot->AddComponent<engine::RectTransform>()->Stretch();
    // Built inactive and then shown, as a scene is.
    canvasRoot->SetActive(false);
    content::AddMobileControls(canvasRoot, canvasRoot->AddComponent<CodeBase::UI::CanvasMain>());
    CodeBase::UI::ActionPanelUI* view = content::ui::AddActionBar(canvasRoot);
    canvasRoot->SetActive(true);
    // Counts of a level under way, one of them in three figures.
    view->UpdateText(view->pistolText.get(), 119);
    view->UpdateText(view->rifleText.get(), 32);
    view->UpdateText(view->shotGunText.get(), 6);
    view->UpdateAmunitionText(CodeBase::UI::ActionPanelUI::AmmunitionId::Grenade, 2);
    view->UpdateAmunitionText(CodeBase::UI::ActionPanelUI::AmmunitionId::HealthPack, 3);

    platform.SetCaptureFrames(true);
    const std::string path = std::string(SB_BINARY_DIR) + "/actionbar-" + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + ".png";
    std::filesystem::remove(path);
    for (int frame = 0; frame < 4; ++frame) {
        rt.Frame(platform.BeginFrame());
        platform.EndFrame();
    }
    ASSERT_TRUE(platform.SaveScreenshot(path));
    platform.Shutdown();

    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, size.width);
    ASSERT_EQ(img.h, size.height);
    auto light = [](glm::ivec3 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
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
        if (std::string(name) != "Slot4") {
            EXPECT_GT(CountPixels(img, count, light), 15);
        }
        EXPECT_GT(CountPixels(img, caption, [](glm::ivec3 p) { return p.r > 150 && p.g > 150 && p.b > 150; }), 8);
        EXPECT_GT(CountPixels(img, r, dark), 3 * CountPixels(img, r, light));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ActionBarWindow, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
