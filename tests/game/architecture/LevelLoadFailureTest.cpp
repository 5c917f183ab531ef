// A level load in which one step throws: the error is logged, the curtain goes, the level is
// played without the broken part, and the next load works.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "GameHarness.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Time.h"
#include "engine/di/SceneContext.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ISavedProgressReader.h"
#include "game/architecture/IStartable.h"
#include "game/architecture/LoadLevelState.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"

using namespace CodeBase;
using Infrastructure::LoadLevelState;

namespace {

// The phase (or "context") in which the faulty parts throw; empty for none.
std::string& FailIn() {
    static std::string phase;
    return phase;
}

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

void Step(const std::string& tag, const std::string& phase) {
    Trace().push_back(phase + " " + tag);
    if (tag == "faulty" && FailIn() == phase) throw std::runtime_error("the faulty part broke in " + phase);
}

class Part : public engine::Component,
             public Infrastructure::IInitializable,
             public Infrastructure::ISavedProgressReader,
             public Infrastructure::IStartable {
public:
    std::string tag;
    void InitNSubscribes() override { Step(tag, "subscribe"); }
    void LoadProgress(Data::PlayerProgress&) override { Step(tag, "read"); }
    void StartOnLoaded() override { Step(tag, "start"); }
};

class FaultyInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container&) override { Step("faulty", "context"); }
};

constexpr const char* kFaulty = "Faulty Level";

// Level 1 with a faulty part on the player, a sound one on the bus (found after the player) and
// an installer that may throw.
void BuildFaultyLevel(engine::Scene& scene) {
    content::BuildLevel1(scene);
    for (auto* root : scene.GetRootGameObjects()) {
        if (root->GetComponent<Player::PlayerMain>())
            engine::GameObject::Create("Faulty", root->transform())->AddComponent<Part>()->tag = "faulty";
        if (root->GetComponent<Logic::SurvivorBus::SurvivorBusMain>()) root->AddComponent<Part>()->tag = "sound";
        if (auto* context = root->GetComponent<engine::di::SceneContext>())
            context->AddInstaller(root->AddComponent<FaultyInstaller>());
    }
}

struct FaultyGame {
    FaultyGame() : game("faulty") {
        FailIn().clear();
        Trace().clear();
        engine::SceneManager::RegisterScene(kFaulty, BuildFaultyLevel);
    }
    ~FaultyGame() { FailIn().clear(); }

    LoadLevelState* state() const { return game.machine()->GetState<LoadLevelState>(); }
    bool Curtained() const { return game.Find<Infrastructure::LoadingCurtain>()->gameObject()->activeSelf(); }
    // Enters the level and waits for its game loop; the curtain has faded a second later.
    bool Play(const std::string& scene) {
        // As the screens' restart and next level do: time running again (the tutorial of the
        // level before stopped it), then the load.
        engine::Time::timeScale = 1.0f;
        game.machine()->Enter<LoadLevelState, std::string>(scene);
        const bool playing =
            game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == scene; });
        game.rt->RunFrames(80);
        return playing;
    }

    harness::Game game;
};

}  // namespace

TEST(LevelLoadFailure, AThrowingStepIsLoggedAndTheLevelIsPlayedWithoutIt) {
    struct Case {
        const char* phase;
        std::vector<std::string> faultyTrace;  // what the faulty part went through
        const char* step;                      // how the log names the step
    };
    const Case cases[] = {
        {"subscribe", {"context faulty", "subscribe faulty"}, "InitNSubscribes on \"Faulty\""},
        {"read", {"context faulty", "subscribe faulty", "read faulty"}, "LoadProgress on \"Faulty\""},
        {"start", {"context faulty", "subscribe faulty", "read faulty", "start faulty"}, "StartOnLoaded on \"Faulty\""},
        {"context", {"context faulty", "subscribe faulty", "read faulty", "start faulty"}, "running the scene context"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        FaultyGame rig;
        ASSERT_TRUE(rig.game.BootToGameLoop());
        FailIn() = c.phase;
        engine::LogCapture log;
        ASSERT_TRUE(rig.Play(kFaulty)) << "the load never reached the game loop";
        EXPECT_TRUE(log.ContainsError(std::string(c.step) + " of \"Faulty Level\" failed: the faulty part broke in " +
                                      c.phase));
        EXPECT_TRUE(log.ContainsError("\"Faulty Level\" is loaded with 1 failed step(s)"));
        EXPECT_FALSE(rig.state()->loadInProgress());
        EXPECT_FALSE(rig.Curtained());

        // The faulty part takes no phase after the one that threw; the rest of the level takes all.
        std::vector<std::string> faulty, sound;
        for (const auto& t : Trace()) {
            if (t.ends_with(" faulty")) faulty.push_back(t);
            if (t.ends_with(" sound")) sound.push_back(t);
        }
        EXPECT_EQ(faulty, c.faultyTrace);
        EXPECT_EQ(sound, (std::vector<std::string>{"subscribe sound", "read sound", "start sound"}));

        // A restart of the real level loads as if nothing had happened.
        FailIn().clear();
        log.Clear();
        ASSERT_TRUE(rig.Play("Level 1"));
        EXPECT_FALSE(log.ContainsError("LoadLevelState"));
        EXPECT_FALSE(rig.Curtained());
    }
}

// The player's controls are read from the assets at every level load; a map that went missing
// fails the player's construction, not the game.
TEST(LevelLoadFailure, AnInputMapGoneMissingFailsThePlayersConstructionOnly) {
    namespace fs = std::filesystem;
    FaultyGame rig;
    ASSERT_TRUE(rig.game.BootToGameLoop());
    auto assets = harness::FreshDir("no-input-map");
    fs::copy(SB_ASSET_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "PlayerNewInput.json");
    engine::Resources::SetRoot(assets);

    engine::LogCapture log;
    ASSERT_TRUE(rig.Play("Level 1"));
    EXPECT_TRUE(log.ContainsError("constructing the PlayerMain of \"Level 1\" failed"));
    EXPECT_TRUE(log.ContainsError((assets / "PlayerNewInput.json").string()));
    EXPECT_FALSE(rig.Curtained());
    EXPECT_EQ(rig.game.Find<Player::PlayerInputSystem>()->GetPlayerNewInput(), nullptr);

    engine::Resources::SetRoot(SB_ASSET_DIR);
    log.Clear();
    ASSERT_TRUE(rig.Play("Level 1"));
    EXPECT_FALSE(log.ContainsError("LoadLevelState"));
    EXPECT_NE(rig.game.Find<Player::PlayerInputSystem>()->GetPlayerNewInput(), nullptr);
    fs::remove_all(assets);
}
