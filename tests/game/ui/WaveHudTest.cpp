// The wave panel and the wave banner following the wave manager: labels, the countdown and its
// start button, and the banner's hides in game time.
#include <functional>

#include "ScreenRig.h"

using namespace screens;

namespace {

class WavePanel : public ScreenRig {
protected:
    void SetUp() override {
        PutScreensAway();
        panel = canvas->WaveInfoPanelUI;
        panel->Construct(manager, analytics.get());
        panel->InitNSubscribes();
    }
    bool CountdownOn() const { return panel->waveBecameText->enabled(); }
    bool ButtonShown() const { return panel->startWaveButton->gameObject()->activeSelf(); }

    CodeBase::UI::WaveInfoPanelUI* panel = nullptr;
};

class WaveBanner : public ScreenRig {
protected:
    void SetUp() override {
        banner = canvas->WaveNotificationUI;
        banner->Construct(manager);
        banner->InitNSubscribes();
    }
    void WaveStarts(const std::string& name) { manager->OnStartWave.Raise(name); }
    // Frames until the banner is hidden, or -1.
    int FramesUntilHidden(int budget = 1000) {
        for (int i = 0; i <= budget; ++i) {
            if (!Shown(banner)) return i;
            Frames(1);
        }
        return -1;
    }

    CodeBase::UI::WaveNotification* banner = nullptr;
};

}  // namespace

// One script of the manager's events, each step with what the panel shows after it.
TEST_F(WavePanel, FollowsTheWaveManagersEvents) {
    struct Step {
        const char* name;
        std::function<void(EnemySpawnerManager&)> event;
        const char* waveName;
        const char* enemiesLeft;
        const char* countdown;
        bool countdownOn;
    };
    const std::string initialWave = panel->waveNumberText->text, initialLeft = panel->enemyAmountText->text,
                      initialCountdown = panel->waveBecameText->text;
    const Step steps[] = {
        {"subscribed", [](EnemySpawnerManager&) {}, initialWave.c_str(), initialLeft.c_str(), initialCountdown.c_str(),
         false},
        {"zombies spawned", [](EnemySpawnerManager& m) { m.OnEnemyAmountChanged.Raise(12); }, initialWave.c_str(),
         "Enemies left: 12", initialCountdown.c_str(), false},
        {"wave 1 starts", [](EnemySpawnerManager& m) { m.OnStartWave.Raise(std::string("Wave: 1")); }, "Wave: 1",
         "Enemies left: 12", initialCountdown.c_str(), false},
        {"a zombie dies", [](EnemySpawnerManager& m) { m.OnEnemyAmountChanged.Raise(0); }, "Wave: 1", "Enemies left: 0",
         initialCountdown.c_str(), false},
        {"a win tick rewrites the label it leaves off",
         [](EnemySpawnerManager& m) { m.OnWaveTimerChanged.Raise(ScreenTypeID::WinTimer, 10.0f); }, "Wave: 1",
         "Enemies left: 0", "Next Wave became in: 10", false},
        {"the next-wave countdown turns it on",
         [](EnemySpawnerManager& m) { m.OnWaveTimerChanged.Raise(ScreenTypeID::WaveInfoPanel, 5.0f); }, "Wave: 1",
         "Enemies left: 0", "Next Wave became in: 5", true},
        {"a later tick only rewrites it",
         [](EnemySpawnerManager& m) { m.OnWaveTimerChanged.Raise(ScreenTypeID::WaveInfoPanel, 2.5f); }, "Wave: 1",
         "Enemies left: 0", "Next Wave became in: 2.5", true},
        {"the end of all waves changes nothing", [](EnemySpawnerManager& m) { m.OnEndAllWave.Raise(10.0f); }, "Wave: 1",
         "Enemies left: 0", "Next Wave became in: 2.5", true},
        {"wave 2 starts", [](EnemySpawnerManager& m) { m.OnStartWave.Raise(std::string("Wave: 2")); }, "Wave: 2",
         "Enemies left: 0", "Next Wave became in: 2.5", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.event(*manager);
        EXPECT_EQ(panel->waveNumberText->text, s.waveName);
        EXPECT_EQ(panel->enemyAmountText->text, s.enemiesLeft);
        EXPECT_EQ(panel->waveBecameText->text, s.countdown);
        EXPECT_EQ(CountdownOn(), s.countdownOn);
        EXPECT_EQ(ButtonShown(), s.countdownOn) << "the start button goes with the countdown";
        EXPECT_TRUE(panel->waveBecameText->gameObject()->activeSelf()) << "the label is switched, not its object";
    }
}

// The start button starts the next wave at once; the press is logged after the manager has done
// all it does with the start, here the last wave's end and the first tick of the win countdown.
TEST_F(WavePanel, TheStartButtonStartsTheNextWaveThenLogsThePress) {
    Waves(Row(1, {}) + Row(2, {}));
    Start();
    ASSERT_TRUE(CountdownOn());  // a wave without zombies is over at once
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(panel->waveBecameText->text, "Next Wave became in: 5");
    Frames(60);
    EXPECT_EQ(panel->waveBecameText->text, "Next Wave became in: 4");

    trace.clear();
    Tap(panel->startWaveButton.get());
    EXPECT_EQ(trace, (RigLines{"amount 0", "start Wave: 2", "analytics Start: Wave: 2", "win 10",
                               "analytics StartWave_Btn Pressed"}));
    EXPECT_EQ(panel->waveNumberText->text, "Wave: 2");
    EXPECT_FALSE(CountdownOn());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(panel->waveBecameText->text, "Next Wave became in: 10");

    // The countdown it cut short does not start a wave later.
    trace.clear();
    Frames(400);
    for (const auto& line : trace) EXPECT_EQ(line.rfind("win ", 0), 0u) << line;
}

// Subscribed twice (a view under two main objects), it still starts one wave per press.
TEST_F(WavePanel, TwiceSubscribedItStillStartsOneWavePerPress) {
    Waves(Row(1, {}) + Row(2, {}) + Row(3, {}));
    panel->InitNSubscribes();
    Start();
    trace.clear();
    Tap(panel->startWaveButton.get());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "analytics StartWave_Btn Pressed"), 1);
    EXPECT_EQ(manager->GetWaveName(), "Wave: 2");
}

TEST_F(WaveBanner, ShowsTheLevelAndTheWaveAndHidesAfterItsTimer) {
    ASSERT_TRUE(Shown(banner)) << "shown in the scene at load";
    WaveStarts("Wave: 1");  // the first wave starts in the start phase, the same frame
    EXPECT_EQ(banner->levelText->text, kScene);
    EXPECT_EQ(banner->waveText->text, "Wave: 1");
    EXPECT_NEAR(FramesUntilHidden(), 120, 1);

    Frames(60);
    WaveStarts("Wave: 2");
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(banner->waveText->text, "Wave: 2");
    EXPECT_NEAR(FramesUntilHidden(), 120, 1);
}

// Each show schedules its own hide and none is cancelled: a wave that starts a second after the
// last is hidden by the earlier hide, a second after its own show.
TEST_F(WaveBanner, AWaveSoonAfterAnotherIsHiddenByTheEarlierHide) {
    ASSERT_NEAR(FramesUntilHidden(), 120, 1);
    WaveStarts("Wave: 2");
    Frames(60);
    WaveStarts("Wave: 3");
    EXPECT_NEAR(FramesUntilHidden(), 60, 1);
    Frames(120);
    EXPECT_FALSE(Shown(banner));
}

TEST_F(WaveBanner, ItsDelaysStandStillWhileTheGameIsStopped) {
    ASSERT_NEAR(FramesUntilHidden(), 120, 1);
    WaveStarts("Wave: 2");
    Frames(30);
    engine::Time::timeScale = 0.0f;
    Frames(600);
    EXPECT_TRUE(Shown(banner));
    engine::Time::timeScale = 1.0f;
    EXPECT_NEAR(FramesUntilHidden(), 90, 1);
}

// The win countdown label: shown by the first win tick, written by every tick.
TEST_F(ScreenRig, TheWinCountdownLabelShowsFromTheFirstWinTick) {
    auto* label = canvas->WinTImerUI;
    label->Construct(manager);
    label->InitNSubscribes();
    EXPECT_FALSE(Shown(label));
    struct Step {
        ScreenTypeID id;
        float seconds;
        bool shown;
        const char* text;
    };
    const Step steps[] = {
        {ScreenTypeID::WaveInfoPanel, 5.0f, false, "Next Level 5"},  // written, never seen
        {ScreenTypeID::WaveInfoPanel, 4.0f, false, "Next Level 4"},
        {ScreenTypeID::WinTimer, 10.0f, true, "Next Level 10"},
        {ScreenTypeID::WinTimer, 2.5f, true, "Next Level 2.5"},
        {ScreenTypeID::WaveInfoPanel, 1.0f, true, "Next Level 1"},  // once up it stays up
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        manager->OnWaveTimerChanged.Raise(s.id, s.seconds);
        EXPECT_EQ(Shown(label), s.shown);
        EXPECT_EQ(label->timerText->text, s.text);
    }
}
