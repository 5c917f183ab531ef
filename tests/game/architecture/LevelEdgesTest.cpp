// The street's edges in both levels: the player walking and jumping into every wall stays on this
// side of it, a grenade thrown up over it comes down (or goes off) on this side, and the mesh the
// zombies walk ends far enough from it that the loot they drop there lands inside too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StreetPlay.h"
#include "engine/physics/BoxCollider.h"
#include "game/defence/Ammunition.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/GranadeToThrow.h"

using namespace CodeBase;
using engine::KeyCode;

namespace {

constexpr float kDt = harness::kStreetDt;

// A wall closing one edge: the axis it crosses (0 for x, 2 for z), which way is out, and where
// its inner face stands on that axis.
struct Wall {
    int axis;
    float sign;
    float inner;
    const char* name;
};

std::vector<Wall> EdgeWalls(harness::Game& game) {
    std::vector<Wall> walls;
    for (auto* box : game.rt->FindObjectsOfType<engine::BoxCollider>()) {
        if (box->gameObject()->name() != "EdgeWall") continue;
        const glm::vec3 at = box->transform()->position();
        const int axis = std::fabs(at.x) > std::fabs(at.z) ? 0 : 2;
        const float sign = at[axis] > 0 ? 1.0f : -1.0f;
        const char* name = axis == 0 ? (sign > 0 ? "east" : "west") : (sign > 0 ? "north" : "south");
        walls.push_back(
            {axis, sign, std::fabs(at[axis]) - box->size()[axis] * box->transform()->lossyScale()[axis] / 2, name});
    }
    return walls;
}

// How far out toward the wall a point is, along the wall's axis.
float Out(const Wall& w, const glm::vec3& p) {
    return w.sign * p[w.axis];
}

glm::vec3 Toward(const Wall& w, float out) {
    glm::vec3 p(0.0f);
    p[w.axis] = w.sign * out;
    return p;
}

class LevelEdges : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness::EnterStreet(game, GetParam()));
        input = engine::InputSystem::Current();
        player = game.Find<Player::PlayerMain>();
        ASSERT_NE(player, nullptr);
        walls = EdgeWalls(game);
        ASSERT_EQ(walls.size(), 4u);
    }

    void Frames(int n, const std::function<void()>& each) { harness::FramesWithoutZombies(game, n, each); }

    // Stands the player `from` units inside the wall, on the middle of its edge, facing it.
    void StandBefore(const Wall& w, float from) {
        glm::vec3 at = Toward(w, w.inner - from);
        at.y = 1.2f;
        player->transform()->SetPosition(at);
        const float yaw = w.axis == 0 ? (w.sign > 0 ? 90.0f : -90.0f) : (w.sign > 0 ? 0.0f : 180.0f);
        player->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        Frames(20, [] {});
    }

    harness::Game game{"edges"};
    engine::InputSystem* input = nullptr;
    Player::PlayerMain* player = nullptr;
    std::vector<Wall> walls;
};

TEST_P(LevelEdges, WalkingAndJumpingIntoEveryWallKeepsThePlayerInside) {
    const struct {
        const char* how;
        KeyCode key;
        float face;  // 1: facing the wall, -1: the back to it
    } walks[] = {{"forward", KeyCode::W, 1.0f}, {"backward", KeyCode::S, -1.0f}};
    for (const Wall& w : walls) {
        for (const auto& walk : walks) {
            SCOPED_TRACE(std::string(w.name) + " wall, walking " + walk.how);
            StandBefore(w, 5.0f);
            if (walk.face < 0) {
                glm::vec3 e = player->transform()->eulerAngles();
                player->transform()->SetEulerAngles({0.0f, e.y + 180.0f, 0.0f});
            }
            float farthest = -1e9f, highest = -1e9f, lowest = 1e9f;
            input->QueueKeyDown(walk.key);
            input->QueueKeyDown(KeyCode::Space);
            Frames(300, [&] {
                const glm::vec3 p = player->transform()->position();
                farthest = std::max(farthest, Out(w, p));
                highest = std::max(highest, p.y);
                lowest = std::min(lowest, p.y);
            });
            input->QueueKeyUp(walk.key);
            input->QueueKeyUp(KeyCode::Space);
            Frames(60, [&] { lowest = std::min(lowest, player->transform()->position().y); });
            EXPECT_LT(farthest, w.inner) << "got past the wall's face";
            EXPECT_GT(farthest, w.inner - 1.5f) << "never reached the wall";
            // A jump from the kerb at the wall's foot is the highest the player gets: never on top.
            EXPECT_LT(highest, 3.0f);
            EXPECT_GT(lowest, 0.5f) << "fell through the ground";
            EXPECT_LT(Out(w, player->transform()->position()), w.inner);
        }
    }
}

// A grenade thrown up at each wall from before it, steeply and at the angle that carries
// farthest, goes off or comes down on this side.
TEST_P(LevelEdges, AGrenadeThrownOverEveryWallStaysInside) {
    player->GetInventory()->Ammunition.IncreaseAmunition(Logic::InventoryPlayer::AmmunitionId::Grenade, 20);
    auto* look = player->GetComponent<Player::PlayerLook>();
    ASSERT_NE(look, nullptr);
    for (const Wall& w : walls) {
        for (float up : {45.0f, 70.0f}) {
            SCOPED_TRACE(std::string(w.name) + " wall, thrown " + std::to_string(static_cast<int>(up)) + " up");
            StandBefore(w, 4.0f);
            // The look pitches by pixels x sensitivity x frame time; up is a negative pitch.
            const float perPixel = look->mouseSensitivity * kDt;
            input->QueueMouseDelta({0.0f, (up + look->GetPitch()) / perPixel});
            Frames(2, [] {});
            ASSERT_NEAR(look->GetPitch(), -up, 1.0f);
            const auto thrown = game.rt->FindObjectsOfType<Weapons::GranadeToThrow>();
            ASSERT_TRUE(thrown.empty());
            input->QueueKeyDown(KeyCode::Alpha3);
            Frames(1, [] {});
            input->QueueKeyUp(KeyCode::Alpha3);
            float farthest = -1e9f;
            int seen = 0;
            Frames(360, [&] {
                for (auto* g : game.rt->FindObjectsOfType<Weapons::GranadeToThrow>()) {
                    ++seen;
                    farthest = std::max(farthest, Out(w, g->transform()->position()));
                    EXPECT_GT(g->transform()->position().y, -0.5f) << "under the ground";
                }
            });
            EXPECT_GT(seen, 0) << "no grenade was thrown";
            EXPECT_LT(farthest, w.inner);
            EXPECT_TRUE(game.rt->FindObjectsOfType<Weapons::GranadeToThrow>().empty()) << "still flying";
            input->QueueMouseDelta({0.0f, look->GetPitch() / perPixel});
            Frames(2, [] {});
        }
    }
}

// The zombies walk the mesh: it stops short of every wall by more than the loot's scatter (up to
// 1.5 units from where a zombie falls), and reaches close enough that the edge is used.
TEST_P(LevelEdges, TheMeshStopsShortOfEveryWallByMoreThanTheLootsScatter) {
    const engine::NavMesh* mesh = game.rt->GetSystem<engine::NavigationSystem>()->navMesh();
    ASSERT_NE(mesh, nullptr);
    const auto walkable = [&](const glm::vec3& p) {
        glm::vec3 n;
        return mesh->SamplePosition(p, {0.2f, 0.5f, 0.2f}, &n) && glm::length(glm::vec2(n.x - p.x, n.z - p.z)) < 0.2f;
    };
    for (const Wall& w : walls) {
        SCOPED_TRACE(w.name);
        const int across = w.axis == 0 ? 2 : 0;
        for (float along = -40.0f; along <= 40.0f; along += 2.5f) {
            glm::vec3 p = Toward(w, 0.0f);
            p[across] = along;
            for (float in = 0.0f; in <= 1.6f; in += 0.1f) {
                p[w.axis] = w.sign * (w.inner - in);
                EXPECT_FALSE(walkable(p)) << along << " at " << in << " from the wall";
            }
            // Past the wall there is nothing to walk either.
            p[w.axis] = w.sign * (w.inner + 1.0f);
            EXPECT_FALSE(walkable(p)) << along << " outside";
        }
        // At the middle of each edge (a street end or open ground) the mesh comes near.
        glm::vec3 mid = Toward(w, w.inner - 2.6f);
        EXPECT_TRUE(walkable(mid));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEdges, ::testing::Values("Level 1", "Level 2"),
                         [](const auto& info) { return std::string(info.param).replace(5, 1, ""); });

}  // namespace
