#pragma once
// The real game booted on levels that carry the screens and the wave HUD on their canvas, as the
// level scenes will, with a wave table of the test's own and one spawn point far from the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../architecture/GameHarness.h"
#include "WaveRows.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Screens.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace screens {

using Lines = std::vector<std::string>;

// The canvas gets the screens unless the scene already has them; the bare lose screen the scene
// may carry in their place is switched off, so only the built one takes part.
inline void AddScreensTo(engine::Scene& scene, const std::string& table) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (auto* canvas = root->GetComponent<CodeBase::UI::CanvasMain>(); canvas && !canvas->WinSreenUI) {
            if (canvas->LoseScreenUI) canvas->LoseScreenUI->gameObject()->SetActive(false);
            content::ui::AddWaveHud(root, canvas);
            content::ui::AddScreens(root, canvas, content::ui::AddPauseButton(root));
        }
        if (auto* hub = root->GetComponent<CodeBase::Infrastructure::LevelServices>(); hub && hub->CsvReader)
            hub->CsvReader->textAssetData = table;
    }
    auto* spawn = engine::GameObject::Create("Spawn");
    spawn->SetTag("ZombieSpawner");
    spawn->transform()->SetPosition({0.0f, 0.0f, 50.0f});
}

class ScreenGame : public harness::Game {
public:
    // Every level of the build gets the screens and `table`; a scene without a level record too.
    static constexpr const char* kUnlisted = "Unlisted Level";

    // Analytics answers once the game has asked, so no event of the boot is lost.
    ScreenGame(const std::string& name, const std::string& table) : harness::Game(name, {}, false) {
        engine::SceneManager::RegisterScene("Level 1", [table](engine::Scene& s) {
            content::BuildLevel1(s);
            AddScreensTo(s, table);
        });
        engine::SceneManager::RegisterScene("Level 2", [table](engine::Scene& s) {
            content::BuildLevel2(s);
            AddScreensTo(s, table);
        });
        engine::SceneManager::RegisterScene(kUnlisted, [table](engine::Scene& s) {
            content::BuildLevel1(s);
            AddScreensTo(s, table);
        });
        tap = std::make_unique<engine::AudioTap>();
    }

    CodeBase::UI::CanvasMain* canvas() const { return Find<CodeBase::UI::CanvasMain>(); }
    CodeBase::UI::LoseScreenUI* lose() const { return canvas()->LoseScreenUI; }
    CodeBase::UI::WinSreenUI* win() const { return canvas()->WinSreenUI; }
    CodeBase::UI::WinTImerUI* winTimer() const { return canvas()->WinTImerUI; }
    CodeBase::UI::PauseScreenUI* pause() const { return canvas()->PauseScreenUI; }
    CodeBase::UI::TutorialScreen* tutorial() const { return canvas()->TutorialScreen; }
    CodeBase::UI::WaveInfoPanelUI* wavePanel() const { return canvas()->WaveInfoPanelUI; }
    CodeBase::UI::WaveNotification* banner() const { return canvas()->WaveNotificationUI; }
    CodeBase::Enemy::Spawners::EnemySpawnerManager* waves() const {
        return Find<CodeBase::Infrastructure::LevelServices>()->EnemySpawnerManager;
    }
    static bool Shown(const engine::Component* view) { return view->gameObject()->activeSelf(); }

    bool CurtainUp() const {
        auto* curtain = Find<CodeBase::Infrastructure::LoadingCurtain>();
        return curtain && curtain->gameObject()->activeSelf();
    }
    // Booted into the level, the curtain still fading.
    void Boot() {
        Launch();
        ASSERT_TRUE(RunUntil([this] { return machine() != nullptr; }, 10));
        analytics->Answer(true, engine::AnalyticsBackend::kStatusAvailable);
        analytics->Join();
        ASSERT_TRUE(RunUntil([this] { return InGameLoop(); }));
    }
    void UntilCurtainGone() {
        ASSERT_TRUE(RunUntil([this] { return !CurtainUp(); }, 200));
    }
    // Booted, curtain gone, tutorial dismissed with Space, the cursor taken: the level plays.
    void Play() {
        Boot();
        UntilCurtainGone();
        Key(engine::KeyCode::Space);
        ASSERT_FALSE(Shown(tutorial()));
        ASSERT_EQ(engine::Time::timeScale, 1.0f);
        harness::TakeCursor(*rt, 1.0f / 60.0f);
    }
    // Into a level again (restart or next level), through the state machine.
    bool UntilLevel(const std::string& scene) {
        return RunUntil([&] { return InGameLoop() && engine::SceneManager::activeSceneName() == scene; });
    }

    void Frames(int n) { rt->RunFrames(n, 1.0f / 60.0f); }
    void Key(engine::KeyCode key) {
        engine::InputSystem::Current()->QueueKeyDown(key);
        Frames(1);
        engine::InputSystem::Current()->QueueKeyUp(key);
        Frames(1);
    }
    // A finger down and up on the middle of the button, a frame each: what a player's tap does.
    void Tap(const engine::Button* button) {
        const glm::vec2 at = button->GetComponent<engine::RectTransform>()->canvasRect().center();
        engine::InputSystem::Current()->QueueFingerDown(7, at);
        Frames(1);
        engine::InputSystem::Current()->QueueFingerUp(7, at);
        Frames(1);
    }

    Lines Events() const { return analytics->EventNames(); }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events()) n += e == name;
        return n;
    }

    std::unique_ptr<engine::AudioTap> tap;  // made once the runtime exists
};

}  // namespace screens
