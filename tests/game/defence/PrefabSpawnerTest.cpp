// The prefab spawner: a copy at once and one a second, each gone ten seconds later, from one loop
// at a time per object.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "game/architecture/GameStatics.h"
#include "game/defence/PrefabSpawner.h"

using engine::GameObject;

namespace {

// Binary-exact: sixty-four frames make a second.
constexpr float kDt = 1.0f / 64.0f;
constexpr int kSecond = 64;
constexpr const char* kSpark = "Test/Spark";

class Spawner : public ::testing::Test {
protected:
    Spawner() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Random::InitState(11);
        engine::Template::Register(kSpark, [](GameObject& root) {
            root.SetName("Spark");
            root.AddComponent<engine::MeshRenderer>();
        });
    }
    ~Spawner() override { CodeBase::Infrastructure::GameStatics::Reset(); }

    PrefabSpawner* Make(const glm::vec3& at) {
        auto* g = GameObject::Create("Spawner");
        g->SetActive(false);
        g->transform()->SetPosition(at);
        auto* spawner = g->AddComponent<PrefabSpawner>();
        spawner->prefab = kSpark;
        g->SetActive(true);
        return spawner;
    }
    std::vector<GameObject*> Sparks() const {
        std::vector<GameObject*> out;
        for (auto* r : rt.FindObjectsOfType<engine::MeshRenderer>())
            if (r->gameObject()->name() == "Spark") out.push_back(r->gameObject());
        return out;
    }
    int Count() const { return static_cast<int>(Sparks().size()); }
    void Seconds(float s) { rt.RunFrames(static_cast<int>(std::lround(s * kSecond)), kDt); }

    engine::Runtime rt;
};

TEST_F(Spawner, MakesACopyAtOnceThenOneASecondAndEachGoesTenSecondsLater) {
    Make({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Count(), 1);
    std::vector<int> counts;
    for (int s = 0; s < 14; ++s) {
        // Half a second past each whole one, away from the edges of the intervals.
        Seconds(s == 0 ? 0.5f : 1.0f);
        counts.push_back(Count());
    }
    // One more each second until the first ones start to go at ten seconds: ten alive from then on.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10}));
}

TEST_F(Spawner, CopiesStandWithinAUnitAroundItInItsOwnDepthPlaneUnturned) {
    const glm::vec3 at{4.0f, 2.0f, -7.0f};
    Make(at);
    Seconds(8.5f);
    const std::vector<GameObject*> sparks = Sparks();
    ASSERT_EQ(sparks.size(), 9u);
    bool spread = false;
    for (GameObject* spark : sparks) {
        const glm::vec3 p = spark->transform()->position();
        EXPECT_EQ(p.z, at.z);
        EXPECT_LE(glm::length(glm::vec2(p.x - at.x, p.y - at.y)), 1.0f);
        spread = spread || p.x != at.x || p.y != at.y;
        const glm::quat q = spark->transform()->rotation();
        EXPECT_EQ(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_TRUE(spread);
}

// Enabling the component again while its object stays active must not start a second loop beside
// the running one (that would double the rate with every toggle).
TEST_F(Spawner, EnablingTheComponentAgainKeepsTheOneLoop) {
    PrefabSpawner* spawner = Make({0.0f, 0.0f, 0.0f});
    Seconds(0.25f);
    for (int i = 0; i < 3; ++i) {
        spawner->SetEnabled(false);
        spawner->SetEnabled(true);
    }
    EXPECT_EQ(Count(), 1);
    Seconds(3.0f);
    EXPECT_EQ(Count(), 4);
    EXPECT_TRUE(spawner->IsSpawning());
}

// Hiding the object stops its loop; showing it again starts one, with its copy at once, and only
// one.
TEST_F(Spawner, ShowingTheObjectAgainStartsANewLoop) {
    PrefabSpawner* spawner = Make({0.0f, 0.0f, 0.0f});
    Seconds(1.5f);
    ASSERT_EQ(Count(), 2);
    spawner->gameObject()->SetActive(false);
    EXPECT_FALSE(spawner->IsSpawning());
    Seconds(3.0f);
    EXPECT_EQ(Count(), 2);
    spawner->gameObject()->SetActive(true);
    EXPECT_EQ(Count(), 3);
    Seconds(2.5f);
    EXPECT_EQ(Count(), 5);
    // Hidden and shown within one frame: still one loop.
    spawner->gameObject()->SetActive(false);
    spawner->gameObject()->SetActive(true);
    EXPECT_EQ(Count(), 6);
    Seconds(2.5f);
    EXPECT_EQ(Count(), 8);
}

TEST_F(Spawner, ATimeScaleOfZeroHoldsTheLoop) {
    Make({0.0f, 0.0f, 0.0f});
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(Count(), 1);
    engine::Time::timeScale = 1.0f;
    Seconds(1.5f);
    EXPECT_EQ(Count(), 2);
}

TEST_F(Spawner, WithoutATemplateItSaysSoOnceAndMakesNothing) {
    engine::LogCapture log;
    auto* g = GameObject::Create("Empty spawner");
    auto* spawner = g->AddComponent<PrefabSpawner>();
    Seconds(3.0f);
    EXPECT_FALSE(spawner->IsSpawning());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("Empty spawner"));
}

}  // namespace
