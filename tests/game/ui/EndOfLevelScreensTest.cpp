// The lose, win, pause and tutorial screens in the real game: what stops and resumes time, what
// each button loads, and the cases where one screen is left while another is still up.
#include <functional>

#include "ScreenLevel.h"
#include "engine/input/Cursor.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"

using namespace screens;
using CodeBase::Infrastructure::LoadLevelState;
using CodeBase::UI::LoseScreenUI;

namespace {

// One zombie in the first wave and none after: killing it starts the win countdown.
const std::string kOneWave = Row(1, {1});
// Two waves of one zombie each.
const std::string kTwoWaves = Row(1, {1}) + Row(2, {1});

void KillPlayer(ScreenGame& game) {
    game.Find<CodeBase::Player::PlayerMain>()->playerHealth->TakeDamage(1.0e6f, nullptr);
}
void DestroyBus(ScreenGame& game) {
    auto* bus = game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>()->HealthSystem;
    bus->TakeDamage(bus->GetHealthAmountMax(), nullptr);
}
void KillWave(ScreenGame& game) {
    std::vector<CodeBase::Enemy::EnemyZombie*> living;
    for (const auto& z : game.waves()->GetZombies())
        if (z) living.push_back(z.get());
    for (auto* z : living) z->EnemyHealth->TakeDamage(1.0e6f);
}

}  // namespace

// Both ways of losing open the same screen with their own text; a second loss shows it again.
TEST(LoseScreen, OpensOnEitherLossWithItsTextItsSoundAndTheGameStopped) {
    struct Case {
        const char* name;
        std::function<void(ScreenGame&)> lose;
        const char* text;
    };
    const Case cases[] = {
        {"player dies", KillPlayer, "YOU'RE DEAD"},
        {"bus destroyed", DestroyBus, "BUS WAS DESTOYED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenGame game(std::string("lose-") + c.name, kOneWave);
        game.Play();
        EXPECT_FALSE(ScreenGame::Shown(game.lose()));
        EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);

        c.lose(game);
        EXPECT_TRUE(ScreenGame::Shown(game.lose()));
        EXPECT_EQ(game.lose()->loseText->text, c.text);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_EQ(game.tap->Count("LoseScreenOpen"), 1);
        // The mouse is handed back for the restart button.
        EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);

        // The zombies stand still under it.
        auto zombie = game.waves()->GetZombies().front();
        const glm::vec3 at = zombie->transform()->position();
        game.Frames(60);
        EXPECT_EQ(zombie->transform()->position(), at);

        // The bus falling after the player: shown again, with the sound and the bus's text.
        DestroyBus(game);
        EXPECT_EQ(game.lose()->loseText->text, "BUS WAS DESTOYED");
        EXPECT_EQ(game.tap->Count("LoseScreenOpen"), 2);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
    }
}

TEST(LoseScreen, RestartReloadsTheActiveLevelRunningAndShowsTheTutorialAgain) {
    ScreenGame game("restart", kOneWave);
    game.Play();
    engine::Ref<CodeBase::Player::PlayerMain> oldPlayer = game.Find<CodeBase::Player::PlayerMain>();
    KillPlayer(game);

    game.Tap(game.lose()->restartButton.get());
    EXPECT_EQ(game.tap->Count("Shop_UIButtons"), 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(game.machine()->IsActive<LoadLevelState>());

    ASSERT_TRUE(game.UntilLevel("Level 1"));
    EXPECT_FALSE(oldPlayer) << "the old level's objects went with the reload";
    EXPECT_EQ(game.EventCount("Load: Level 1"), 2);
    EXPECT_FALSE(ScreenGame::Shown(game.lose()));
    EXPECT_TRUE(ScreenGame::Shown(game.tutorial()));
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the level loads with time running";
    // The new level's tutorial alone hears the curtain: the old one went with its level.
    EXPECT_EQ(CodeBase::Infrastructure::LoadingCurtain::OnHide.SubscriberCount(), 1);
    game.UntilCurtainGone();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(game.EventCount("Start Tutorial"), 2);
}

// The restart of the pause screen is the lose screen's: the same reload.
TEST(PauseScreen, PausesAndContinuesOrRestartsTheLevel) {
    ScreenGame game("pause", kOneWave);
    game.Play();
    auto* pause = game.pause();
    EXPECT_FALSE(ScreenGame::Shown(pause));

    game.Tap(pause->pauseButton.get());
    EXPECT_TRUE(ScreenGame::Shown(pause));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(game.tap->Count("Shop_UIButtons"), 1);

    game.Tap(pause->continueButton.get());
    EXPECT_FALSE(ScreenGame::Shown(pause));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(game.tap->Count("Shop_UIButtons"), 2);

    game.Tap(pause->pauseButton.get());
    auto* restart = pause->gameObject()->transform()->Find("Panel/RestartButton");
    ASSERT_NE(restart, nullptr);
    game.Tap(restart->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(game.machine()->IsActive<LoadLevelState>());
    ASSERT_TRUE(game.UntilLevel("Level 1"));
    EXPECT_EQ(game.EventCount("Load: Level 1"), 2);
}

// Continuing from a pause taken over another screen that stopped the game hides the pause
// screen and leaves the game stopped under the other one. Before the curtain has gone the
// tutorial does not hold the game yet, so continuing resumes it.
TEST(PauseScreen, ContinuingUnderAScreenThatStoppedTheGameKeepsItStopped) {
    struct Case {
        const char* name;
        std::function<void(ScreenGame&)> setUp;
        std::function<bool(ScreenGame&)> otherShown;
        float timeScaleAfter;
    };
    const Case cases[] = {
        {"lose screen", [](ScreenGame& g) { g.Play(), KillPlayer(g); },
         [](ScreenGame& g) { return ScreenGame::Shown(g.lose()); }, 0.0f},
        {"win screen",
         [](ScreenGame& g) {
             g.Play(), KillWave(g);
             ASSERT_TRUE(g.RunUntil([&] { return ScreenGame::Shown(g.win()); }, 700));
         },
         [](ScreenGame& g) { return ScreenGame::Shown(g.win()); }, 0.0f},
        {"tutorial after the curtain", [](ScreenGame& g) { g.Boot(), g.UntilCurtainGone(); },
         [](ScreenGame& g) { return ScreenGame::Shown(g.tutorial()); }, 0.0f},
        {"tutorial during the fade", [](ScreenGame& g) { g.Boot(); },
         [](ScreenGame& g) { return ScreenGame::Shown(g.tutorial()); }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenGame game(std::string("pause-over-") + c.name, kOneWave);
        c.setUp(game);
        ASSERT_TRUE(c.otherShown(game));
        // The other screen's backdrop covers the pause button, so it is pressed directly.
        game.pause()->pauseButton->Press();
        EXPECT_TRUE(ScreenGame::Shown(game.pause()));
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        game.pause()->continueButton->Press();
        EXPECT_FALSE(ScreenGame::Shown(game.pause()));
        EXPECT_TRUE(c.otherShown(game));
        EXPECT_EQ(engine::Time::timeScale, c.timeScaleAfter);
    }
}

TEST(WinScreen, TheWinCountdownRunsOnTheLabelAndThenTheWinScreenStopsTheGame) {
    ScreenGame game("win", kOneWave);
    game.Play();
    auto* label = game.winTimer();
    EXPECT_FALSE(ScreenGame::Shown(label));

    KillWave(game);
    EXPECT_TRUE(ScreenGame::Shown(label));
    Lines seen = {label->timerText->text};
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (seen.back() != label->timerText->text) seen.push_back(label->timerText->text);
            return ScreenGame::Shown(game.win());
        },
        700));
    Lines expected;
    for (int t = 10; t >= 1; --t) expected.push_back("Next Level " + std::to_string(t));
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(ScreenGame::Shown(label)) << "the label stays under the win screen";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(game.tap->Count("WinScreenOpen"), 1);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
}

// The first level's record names the second; a level without a record has no next level, and a
// record naming a scene the build lacks leaves the win screen where it is.
TEST(WinScreen, NextLevelLoadsTheLevelTheRecordNamesOnlyThenResumingTime) {
    ScreenGame game("next", kOneWave);
    game.Play();
    KillWave(game);
    ASSERT_TRUE(game.RunUntil([&] { return ScreenGame::Shown(game.win()); }, 700));

    game.Tap(game.win()->nextLevelButton.get());
    EXPECT_EQ(game.tap->Count("Shop_UIButtons"), 1);
    EXPECT_TRUE(game.machine()->IsActive<LoadLevelState>());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    ASSERT_TRUE(game.UntilLevel("Level 2"));
    EXPECT_EQ(game.EventCount("Load: Level 2"), 1);
    EXPECT_FALSE(ScreenGame::Shown(game.win()));
    EXPECT_TRUE(ScreenGame::Shown(game.tutorial()));
}

TEST(WinScreen, WithoutANextLevelTheButtonOnlySounds) {
    ScreenGame game("no-next", kOneWave);
    game.Boot();
    game.machine()->Enter<LoadLevelState, std::string>(ScreenGame::kUnlisted);
    ASSERT_TRUE(game.UntilLevel(ScreenGame::kUnlisted));
    game.UntilCurtainGone();
    game.Key(engine::KeyCode::Space);
    KillWave(game);
    ASSERT_TRUE(game.RunUntil([&] { return ScreenGame::Shown(game.win()); }, 700));

    engine::LogCapture log;
    game.Tap(game.win()->nextLevelButton.get());
    EXPECT_EQ(game.tap->Count("Shop_UIButtons"), 1);
    EXPECT_TRUE(log.Contains("has no level record"));
    EXPECT_FALSE(game.machine()->IsActive<LoadLevelState>());
    EXPECT_TRUE(ScreenGame::Shown(game.win()));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

// The tutorial stops the game once the curtain has gone; its play button works from then on,
// Space at any time while it is up.
TEST(Tutorial, StopsTheGameWhenTheCurtainHasGoneUntilPlayOrSpace) {
    struct Case {
        const char* name;
        std::function<void(ScreenGame&)> dismiss;
    };
    const Case cases[] = {
        {"play button", [](ScreenGame& g) { g.Tap(g.tutorial()->playBtn.get()); }},
        {"space", [](ScreenGame& g) { g.Key(engine::KeyCode::Space); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenGame game(std::string("tutorial-") + c.name, kOneWave);
        game.Boot();
        EXPECT_TRUE(ScreenGame::Shown(game.tutorial()));
        EXPECT_EQ(game.EventCount("Start Tutorial"), 1);
        EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the curtain fades in game time";

        // Before the curtain has gone the play button does nothing.
        game.Tap(game.tutorial()->playBtn.get());
        EXPECT_TRUE(ScreenGame::Shown(game.tutorial()));
        ASSERT_TRUE(game.CurtainUp());

        game.UntilCurtainGone();
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_TRUE(ScreenGame::Shown(game.tutorial()));
        EXPECT_EQ(game.EventCount("End Tutorial"), 0);

        c.dismiss(game);
        EXPECT_FALSE(ScreenGame::Shown(game.tutorial()));
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(game.EventCount("End Tutorial"), 1);
    }
}

// Dismissed with Space while the curtain still fades, the tutorial is gone at once, and the
// curtain's going no longer stops the game it has left running.
TEST(Tutorial, SpaceDuringTheFadeDismissesItAndTheCurtainThenLeavesTheGameRunning) {
    ScreenGame game("tutorial-fade", kOneWave);
    game.Boot();
    ASSERT_TRUE(game.CurtainUp());
    game.Key(engine::KeyCode::Space);
    EXPECT_FALSE(ScreenGame::Shown(game.tutorial()));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(game.EventCount("End Tutorial"), 1);

    game.UntilCurtainGone();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(ScreenGame::Shown(game.tutorial()));
}
