// The screens' buttons and subscriptions at the edges of their views' lives: a press before the
// level has wired a view does nothing, and a destroyed view is never called again.
#include <functional>

#include "ScreenRig.h"
#include "game/architecture/LoadingCurtain.h"

using namespace screens;

namespace {

class ScreenButtons : public ScreenRig {};

}  // namespace

// Subscribed but never constructed (a scene the level loader never wired), each button is pressed:
// nothing stops or resumes time, nothing is logged, the view stays as it was.
TEST_F(ScreenButtons, APressBeforeConstructionIsIgnored) {
    struct Case {
        const char* name;
        std::function<void()> subscribe;
        std::function<engine::Button*()> button;
        std::function<bool()> viewShown;
    };
    const Case cases[] = {
        {"restart",
         [&] {
             canvas->LoseScreenUI->InitNSubscribes();
             canvas->LoseScreenUI->Show();
         },
         [&] { return canvas->LoseScreenUI->restartButton.get(); }, [&] { return Shown(canvas->LoseScreenUI); }},
        {"next level",
         [&] {
             canvas->WinSreenUI->InitNSubscribes();
             canvas->WinSreenUI->ActivateWinScreen(10.0f);
         },
         [&] { return canvas->WinSreenUI->nextLevelButton.get(); }, [&] { return Shown(canvas->WinSreenUI); }},
        {"start wave",
         [&] {
             canvas->WaveInfoPanelUI->InitNSubscribes();
             canvas->WaveInfoPanelUI->EnemySpawnerManager_OnWaveTimerChanged(ScreenTypeID::WaveInfoPanel, 5.0f);
         },
         [&] { return canvas->WaveInfoPanelUI->startWaveButton.get(); },
         [&] { return canvas->WaveInfoPanelUI->startWaveButton->gameObject()->activeSelf(); }},
        {"pause", [] {},  // its construct step wires it, and it never ran
         [&] { return canvas->PauseScreenUI->pauseButton.get(); }, [&] { return Shown(canvas->PauseScreenUI); }},
    };
    PutScreensAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.subscribe();
        const float timeScale = engine::Time::timeScale;
        const bool shown = c.viewShown();
        Tap(c.button());
        EXPECT_EQ(engine::Time::timeScale, timeScale);
        EXPECT_EQ(c.viewShown(), shown);
        EXPECT_TRUE(trace.empty());
        PutScreensAway();
        engine::Time::timeScale = 1.0f;
    }
}

// The pause button lies outside the pause screen and outlives it: once the screen is destroyed the
// button has nobody to call.
TEST_F(ScreenButtons, APauseButtonThatOutlivesItsScreenCallsNobody) {
    auto* pause = canvas->PauseScreenUI;
    engine::Ref<engine::Button> button = pause->pauseButton;
    pause->Construct(nullptr);
    ASSERT_EQ(button->onClick.SubscriberCount(), 1);
    PutScreensAway();

    engine::Object::Destroy(pause->gameObject());
    Frames(1);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->onClick.SubscriberCount(), 0);
    Tap(button.get());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// Views destroyed before the level's wave manager and the process-wide curtain leave nothing
// subscribed there; what those raise afterwards reaches no view.
TEST_F(ScreenButtons, DestroyedViewsLeaveNoSubscriptionsBehind) {
    canvas->WaveInfoPanelUI->Construct(manager, analytics.get());
    canvas->WaveNotificationUI->Construct(manager);
    canvas->WinTImerUI->Construct(manager);
    canvas->WinSreenUI->Construct(manager, nullptr, nullptr, nullptr);
    canvas->TutorialScreen->Construct(analytics.get());
    for (CodeBase::Infrastructure::IInitializable* view :
         std::initializer_list<CodeBase::Infrastructure::IInitializable*>{
             canvas->WaveInfoPanelUI, canvas->WaveNotificationUI, canvas->WinTImerUI, canvas->WinSreenUI})
        view->InitNSubscribes();
    canvas->TutorialScreen->StartOnLoaded();
    ASSERT_EQ(manager->OnStartWave.SubscriberCount(), 2);
    ASSERT_EQ(manager->OnWaveTimerChanged.SubscriberCount(), 2);
    ASSERT_EQ(manager->OnEndAllWave.SubscriberCount(), 2);
    ASSERT_EQ(CodeBase::Infrastructure::LoadingCurtain::OnHide.SubscriberCount(), 1);

    engine::Object::Destroy(canvasRoot);
    Frames(1);
    EXPECT_EQ(manager->OnEnemyAmountChanged.SubscriberCount(), 0);
    EXPECT_EQ(manager->OnStartWave.SubscriberCount(), 0);
    EXPECT_EQ(manager->OnWaveTimerChanged.SubscriberCount(), 0);
    EXPECT_EQ(manager->OnEndAllWave.SubscriberCount(), 0);
    EXPECT_EQ(CodeBase::Infrastructure::LoadingCurtain::OnHide.SubscriberCount(), 0);

    trace.clear();
    manager->OnStartWave.Raise(std::string("Wave: 2"));
    manager->OnWaveTimerChanged.Raise(ScreenTypeID::WinTimer, 3.0f);
    manager->OnEndAllWave.Raise(10.0f);
    CodeBase::Infrastructure::LoadingCurtain::OnHide.Raise();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(trace.empty());
}
