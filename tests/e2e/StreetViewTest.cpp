// Each level's street from high above, in a real window: the bus in the middle of its roads,
// with roofs round it. The pictures stay in the temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "ScreenImage.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/LoadLevelState.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/ui/CanvasMain.h"

namespace {

using namespace CodeBase;

// Rides along from the boot: once the game loop runs it loads the wanted level the way the win
// screen does, and over that level puts a camera straight above the bus.
struct HighCamera : engine::Component {
    std::string level;
    bool requested = false;
    bool placed = false;

    void Update() override {
        auto* boot = engine::Object::FindObjectOfType<Infrastructure::GameBootstrapper>(true);
        auto* machine = boot && boot->game() ? boot->game()->StateMachine.get() : nullptr;
        if (!machine || !machine->IsActive<Infrastructure::GameLoopState>()) return;
        if (engine::SceneManager::activeSceneName() != level) {
            if (!requested) machine->Enter<Infrastructure::LoadLevelState, std::string>(level);
            requested = true;
            return;
        }
        if (placed) return;
        placed = true;
        auto* bus = engine::Object::FindObjectOfType<Logic::SurvivorBus::SurvivorBusMain>(false);
        const glm::vec3 above = bus ? bus->transform()->position() : glm::vec3(0.0f);
        auto* view = engine::GameObject::Create("HighCamera");  // in the level: it goes with it
        view->transform()->SetPosition({above.x, 105.0f, above.z});
        view->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto* camera = view->AddComponent<engine::Camera>();
        camera->depth = 10.0f;                // over the player's view
        engine::RenderSettings::fog = false;  // from this high the whole street would be haze
        // The picture is of the street: the level's interface (its tutorial up) is put away.
        if (auto* canvas = engine::Object::FindObjectOfType<UI::CanvasMain>(false))
            canvas->gameObject()->SetActive(false);
    }
};

void ShowStreet(const std::string& level, const std::string& file) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    auto dir = e2e::FreshDataDir("street");
    const std::string png = (std::filesystem::temp_directory_path() / file).string();
    std::filesystem::remove(png);

    Infrastructure::GameStatics::Reset();
    engine::AppOptions options;
    options.frames = 200;
    options.seed = 5;
    options.dataDir = dir.string();
    options.assetRoot = SB_ASSET_DIR;
    options.screenshotFile = png;
    engine::Application app(options);
    std::string error;
    ASSERT_TRUE(app.Initialize(error)) << error;
    content::RegisterContent();
    auto* rider = engine::GameObject::Create("StreetView");
    engine::Object::DontDestroyOnLoad(rider);
    rider->AddComponent<HighCamera>()->level = level;
    ASSERT_TRUE(engine::SceneManager::LoadSceneAsync(0));
    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), level);

    e2e::Image8 img(png);
    ASSERT_NE(img.data, nullptr) << png;
    // Straight above the bus: its yellow roof fills the middle of the picture.
    int yellow = 0;
    for (int x = 600; x < 680; x += 2)
        for (int y = 320; y < 400; y += 2) {
            const glm::ivec3 p = img.At(x, y);
            if (p.r > 170 && p.g > 110 && p.b < 90) ++yellow;
        }
    EXPECT_GT(yellow, 50) << "the bus below the camera";
    // A road runs through the bus's place from the bottom of the picture to the top (a little
    // left of the centre line, clear of the painted stripes).
    int asphalt = 0, samples = 0;
    for (int y = 0; y < img.h; y += 8, ++samples) {
        if (y > 260 && y < 460) continue;  // the bus and its barricades
        const glm::ivec3 p = img.At(625, y);
        if (std::abs(p.r - p.b) < 20 && p.r < 100) ++asphalt;
    }
    EXPECT_GT(asphalt, samples / 2) << "the road under the bus";
    std::printf("street view of %s: %s\n", level.c_str(), png.c_str());
}

}  // namespace

TEST(StreetView, LevelOneFromAbove) {
    ShowStreet("Level 1", "survivor-bus-street-level1.png");
}
TEST(StreetView, LevelTwoFromAbove) {
    ShowStreet("Level 2", "survivor-bus-street-level2.png");
}
