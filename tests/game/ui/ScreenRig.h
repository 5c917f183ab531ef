/*
 * Builds the canvas, screens and wave manager in a single registered scene and lets each test
 * drive them by hand. The fixture's constructor registers the scene builder, loads the scene and
 * runs a frame, after which the pointers to the canvas, reader and manager are ready for the test
 * body. A test that needs waves calls Waves() with its table and then Start(), in that order.
 * Analytics and manager events are appended to one shared trace as they fire, so a test can check
 * their order across both sources.
 */
#pragma once
// The screens and the wave HUD on a bare runtime: a screen-space canvas built by the content
// functions, a wave manager of their own, analytics and the manager's events in one trace, and
// taps through the UI's pointer events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WaveRows.h"
#include "content/ui/Screens.h"
#include "engine/analytics/AnalyticsBackend.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameStatics.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace screens {

using RigLines = std::vector<std::string>;
using CodeBase::Enemy::Spawners::EnemySpawnerManager;
using CodeBase::Enemy::Spawners::ScreenTypeID;

// Events into the trace, available at once.
class TraceBackend : public engine::AnalyticsBackend {
public:
    explicit TraceBackend(RigLines* out) : _out(out) {}
    // Calls back before returning, so no test has to wait for the answer.
    void CheckDependenciesAsync(CheckCallback onDone) override { onDone(true, kStatusAvailable); }
    void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
        _out->push_back("analytics " + name);
    }

private:
    // Borrowed from the fixture, which declares its trace before analytics so that the trace is
    // destroyed after it.
    RigLines* _out;
};

// The shortest text of a number, as the labels print it.
inline std::string Number(float v) {
    // std::to_string prints six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". For 10
    // the erase stops at the point, leaving "10.", and dropping the point gives "10" with its own
    // zero intact.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

class ScreenRig : public ::testing::Test {
protected:
    static constexpr const char* kScene = "HUD Level";

    ScreenRig() {
        // Statics outlive a fixture, so they are cleared on entry as well as in the destructor.
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Screen::Reset();
        engine::Log::SetConsoleEnabled(false);
        engine::UISystem::Install(rt);
        analytics = std::make_unique<CodeBase::Infrastructure::GameAnalytics>(std::make_shared<TraceBackend>(&trace));
        engine::SceneManager::RegisterScene(kScene, [this](engine::Scene&) {
            canvasRoot = engine::GameObject::Create("Canvas");
            canvasRoot->AddComponent<engine::Canvas>();
            canvasRoot->AddComponent<engine::RectTransform>()->Stretch();
            canvas = canvasRoot->AddComponent<CodeBase::UI::CanvasMain>();
            content::ui::AddWaveHud(canvasRoot, canvas);
            // Added after the HUD and the pause button, so the screens lie above both.
            content::ui::AddScreens(canvasRoot, canvas, content::ui::AddPauseButton(canvasRoot));
            auto* level = engine::GameObject::Create("Waves");
            reader = level->AddComponent<CodeBase::Logic::CSVReader>();
            manager = level->AddComponent<EnemySpawnerManager>();
        });
        engine::SceneManager::LoadSceneAsync(kScene);
        // The load is asynchronous; this frame lets the builder above run before the test body
        // uses its pointers.
        rt.Frame(kDt);
    }
    ~ScreenRig() override {
        engine::Time::timeScale = 1.0f;
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // The manager over `table`, constructed, its events in the trace; Start() runs its phases.
    void Waves(const std::string& table) {
        reader->textAssetData = table;
        reader->ReadCSV();
        manager->Construct(nullptr, nullptr, nullptr, reader, analytics.get());
        // Subscribed before Start(), so the events of the first phase reach the trace too.
        manager->OnEnemyAmountChanged.Subscribe([this](int n) { trace.push_back("amount " + std::to_string(n)); });
        manager->OnStartWave.Subscribe([this](const std::string& w) { trace.push_back("start " + w); });
        manager->OnWaveTimerChanged.Subscribe([this](ScreenTypeID id, float t) {
            // Any id other than WinTimer is written as "next": 2.5 seconds gives "win 2.5" or
            // "next 2.5".
            trace.push_back(std::string(id == ScreenTypeID::WinTimer ? "win " : "next ") + Number(t));
        });
    }
    void Start() {
        manager->InitNSubscribes();
        manager->StartOnLoaded();
    }

    void Frames(int n) { rt.RunFrames(n, kDt); }
    void Tap(const engine::Button* button) {
        const glm::vec2 at = button->GetComponent<engine::RectTransform>()->canvasRect().center();
        // Down and up share one finger id to form a single tap, with a frame between them so that
        // each is handled separately.
        engine::InputSystem::Current()->QueueFingerDown(3, at);
        Frames(1);
        engine::InputSystem::Current()->QueueFingerUp(3, at);
        Frames(1);
    }
    static bool Shown(const engine::Component* view) { return view->gameObject()->activeSelf(); }
    // The screens are up as built; hidden, they no longer cover the HUD.
    void PutScreensAway() {
        // The element type is spelled out because the four views have different classes.
        for (engine::Component* view : std::initializer_list<engine::Component*>{
                 canvas->LoseScreenUI, canvas->WinSreenUI, canvas->PauseScreenUI, canvas->TutorialScreen})
            view->gameObject()->SetActive(false);
    }

    static constexpr float kDt = 1.0f / 60.0f;
    // Declared first, so it exists before the other members and is destroyed after them.
    engine::Runtime rt;
    RigLines trace;
    std::unique_ptr<CodeBase::Infrastructure::GameAnalytics> analytics;
    engine::GameObject* canvasRoot = nullptr;
    CodeBase::UI::CanvasMain* canvas = nullptr;
    CodeBase::Logic::CSVReader* reader = nullptr;
    EnemySpawnerManager* manager = nullptr;
};

}  // namespace screens
