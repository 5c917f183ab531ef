// A zombie killed in a lit scene, seen in a real window a few frames later: its ragdoll is drawn
// where it fell, in its family's colours. Skipped without a display.
#include <string>

#include "EnemyWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/EnemyRagdoll.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"

using namespace enemytest;

namespace {

class RagdollWindow : public EnemyWorld {};

TEST_F(RagdollWindow, AFallingRagdollIsDrawnInTheZombiesColours) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    RunContext();

    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({3.2f, 1.6f, -2.2f});
    camObj->transform()->LookAt({0.0f, 0.5f, -1.3f});
    auto* cam = camObj->AddComponent<engine::Camera>();
    e2e::AddDaylightStage(*cam, 0.4f, 8.0f, {0.42f, 0.40f, 0.36f, 1});

    e2e::GameWindow window;
    ASSERT_TRUE(window.Open(rt));
    auto frame = [&] { window.Step(kDt); };

    // A builder in an orange shirt, walking towards the player, shot down.
    auto* g = engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(ZombieType::zBuilder_01)),
                                          {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* z = g->GetComponent<EnemyZombie>();
    z->Construct(wallet, &staticData);
    z->Init(0.0f, 0.0f, 2.0f, 0.8f);
    for (int i = 0; i < 40; ++i) frame();
    Kill(z);
    for (int i = 0; i < 24; ++i) frame();
    const auto ragdolls = rt.FindObjectsOfType<CodeBase::Enemy::EnemyRagdoll>();
    ASSERT_EQ(ragdolls.size(), 1u);

    const std::string path = window.Shot("ragdoll-fall");
    ASSERT_FALSE(path.empty());
    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);

    // The chest's orange shirt, where the camera sees the ragdoll's chest.
    const glm::vec3 chest = cam->WorldToScreenPoint(ragdolls[0]->transform()->Find("Hips/Spine/Chest")->position() +
                                                    glm::vec3(0.0f, 0.05f, 0.0f));
    int orange = 0;
    for (int y = static_cast<int>(chest.y) - 12; y <= static_cast<int>(chest.y) + 12; ++y)
        for (int x = static_cast<int>(chest.x) - 12; x <= static_cast<int>(chest.x) + 12; ++x) {
            const glm::ivec3 p = img.At(x, y);
            if (p.r > 150 && p.g > 50 && p.g < 150 && p.b < 60) ++orange;
        }
    EXPECT_GT(orange, 40) << "no shirt near " << chest.x << "," << chest.y;
}

}  // namespace
