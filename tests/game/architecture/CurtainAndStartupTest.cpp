// The loading curtain's fade, and start-up refusing to go on without the static data it needs.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/CanvasGroup.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/StartupError.h"
#include "GameHarness.h"

using CodeBase::Infrastructure::LoadingCurtain;
using CodeBase::Infrastructure::StartupError;

namespace {

struct CurtainRig {
    CurtainRig() {
        harness::ResetProcessState();
        auto* object = engine::GameObject::Create("Curtain");
        group = object->AddComponent<engine::CanvasGroup>();
        curtain = object->AddComponent<LoadingCurtain>();
        curtain->Curtain = group;
    }
    ~CurtainRig() { LoadingCurtain::OnHide.Clear(); }
    engine::Runtime rt;
    engine::CanvasGroup* group;
    LoadingCurtain* curtain;
};

}  // namespace

TEST(Curtain, HideRaisesOnHideAfterThirtyFourStepsOfGameTime) {
    CurtainRig rig;
    int hides = 0;
    LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
    rig.curtain->Show();
    rig.curtain->Hide();
    const double start = engine::Time::time;
    while (hides == 0 && engine::Time::time - start < 3.0) rig.rt.Frame(0.005f);
    EXPECT_EQ(hides, 1);
    EXPECT_GE(engine::Time::time - start, 34 * 0.03 - 1e-3);
    EXPECT_LT(engine::Time::time - start, 34 * 0.03 + 0.02);
    EXPECT_FALSE(rig.curtain->gameObject()->activeSelf());
}

TEST(Curtain, HideAtZeroAlphaFinishesAtOnceAndPausedTimeHoldsTheFade) {
    {
        CurtainRig rig;
        int hides = 0;
        LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
        rig.group->alpha = 0.0f;
        rig.curtain->Hide();
        EXPECT_EQ(hides, 1);
        EXPECT_FALSE(rig.curtain->gameObject()->activeSelf());
    }
    {
        CurtainRig rig;
        int hides = 0;
        LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
        rig.curtain->Show();
        rig.curtain->Hide();
        engine::Time::timeScale = 0.0f;
        rig.rt.RunFrames(200);
        EXPECT_EQ(hides, 0);
        EXPECT_TRUE(rig.curtain->gameObject()->activeSelf());
        engine::Time::timeScale = 1.0f;
        rig.rt.RunFrames(80);
        EXPECT_EQ(hides, 1);
    }
}

// A new load must not be uncovered by the fade of the previous one.
TEST(Curtain, ShowStopsARunningFade) {
    CurtainRig rig;
    int hides = 0;
    LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
    rig.curtain->Show();
    rig.curtain->Hide();
    rig.rt.RunFrames(20);
    ASSERT_LT(rig.group->alpha, 1.0f);
    rig.curtain->Show();
    rig.rt.RunFrames(120);
    EXPECT_EQ(hides, 0);
    EXPECT_FLOAT_EQ(rig.group->alpha, 1.0f);
    EXPECT_TRUE(rig.curtain->gameObject()->activeSelf());
}

TEST(Curtain, ADestroyedSubscriberIsNeverCalled) {
    CurtainRig rig;
    int calls = 0;
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<engine::CanvasGroup>();
    LoadingCurtain::OnHide.Subscribe(listener, [&] { ++calls; });
    engine::Object::Destroy(listener->gameObject());
    rig.rt.Frame(0.016f);
    rig.group->alpha = 0.0f;
    rig.curtain->Hide();
    EXPECT_EQ(calls, 0);
}

namespace {

// A copy of the game's assets with the listed static-data files removed and extra ones added.
std::filesystem::path AssetsWith(const std::string& name, const std::vector<std::string>& remove,
                                 const std::vector<std::pair<std::string, std::string>>& add) {
    auto root = harness::FreshDir(name);
    std::filesystem::copy(std::filesystem::path(SB_ASSET_DIR) / "StaticData", root / "StaticData",
                          std::filesystem::copy_options::recursive);
    for (const auto& r : remove) std::filesystem::remove(root / r);
    for (const auto& [path, text] : add) std::ofstream(root / path) << text;
    return root;
}

}  // namespace

TEST(Startup, MissingOrRepeatedStaticDataStopsTheBootNamingIt) {
    struct Case {
        const char* name;
        std::vector<std::string> remove;
        std::vector<std::pair<std::string, std::string>> add;
        const char* expected;
    };
    const Case cases[] = {
        {"global", {"StaticData/Game/GameGlobalData.json"}, {}, "GameGlobalData"},
        {"rifle", {"StaticData/Weapon/M16_Gun.json"}, {}, "M16_Gun"},
        {"shotgun", {"StaticData/Weapon/shotgun.json"}, {}, "shotgun"},
        {"level", {"StaticData/Levels/Level1.json"}, {}, "\"Level 1\""},
        {"repeated zombie type",
         {},
         {{"StaticData/Enemy/extra.json",
           R"({"Prefab":"Enemies/nobody","ZombieType":"fireman_03","MaxHealth":1,"Damage":1})"}},
         "the key \"fireman_03\""},
        {"repeated level",
         {},
         {{"StaticData/Levels/Copy.json", R"({"LevelKey":"Level 1","WinScreenLevelKey":"Level 2"})"}},
         "have the key \"Level 1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = AssetsWith("assets", c.remove, c.add);
        harness::Game game("startup", [&] { engine::Resources::SetRoot(root); });
        engine::LogCapture log;
        game.Launch();
        game.rt->RunFrames(30);
        EXPECT_TRUE(StartupError::HasFailed());
        EXPECT_NE(StartupError::Summary().find(c.expected), std::string::npos) << StartupError::Summary();
        EXPECT_TRUE(log.ContainsError(c.expected));
        EXPECT_FALSE(game.InGameLoop());
        EXPECT_FALSE(log.Contains("OnLoaded0. Initial"));
        std::filesystem::remove_all(root);
    }
}

TEST(Startup, AZombieTypeWithoutATemplateIsReported) {
    auto root = AssetsWith("assets", {}, {});
    std::ofstream(root / "StaticData/Enemy/fireman_03.json")
        << R"({"Prefab":"Enemies/nobody","ZombieType":"fireman_03","MaxHealth":1,"Damage":1})";
    harness::Game game("template", [&] { engine::Resources::SetRoot(root); });
    game.Launch();
    game.rt->RunFrames(5);
    EXPECT_NE(StartupError::Summary().find("\"Enemies/nobody\" of fireman_03"), std::string::npos)
        << StartupError::Summary();
    std::filesystem::remove_all(root);
}
