// The fight as a player meets it, in the real streets: every bus zombie reaches the bus and
// breaks it, a zombie at the player stands in the crosshair of a level view, and in a crowd none
// stands within reach without swinging.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Campaign.h"
#include "content/enemies/EnemyContent.h"
#include "engine/core/Ray.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/architecture/LoadLevelState.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyZombie.h"
#include "game/enemies/EnemyZombieAnimator.h"
#include "game/player/PlayerHealth.h"
#include "game/weapons/GunParentClass.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

namespace {

using namespace CodeBase;
using Enemy::EnemyZombie;
using Enemy::ZombieType;

constexpr float kDt = 1.0f / 60.0f;

glm::vec3 Flat(glm::vec3 p) {
    return {p.x, 0.0f, p.z};
}

// The level up and playing (its tutorial passed), its towers off and the zombies of its first
// wave taken off the street unseen, so that no further wave comes.
bool EnterQuietLevel(harness::Game& game, const std::string& scene) {
    if (!game.BootToGameLoop()) return false;
    if (engine::SceneManager::activeSceneName() != scene)
        game.machine()->Enter<Infrastructure::LoadLevelState, std::string>(scene);
    if (!game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == scene; }))
        return false;
    harness::DismissTutorial(*game.rt, kDt);
    play::SilenceTheTowers(game);
    for (engine::GameObject* z : game.rt->FindGameObjectsWithTag("Enemy")) engine::Object::Destroy(z);
    game.rt->Frame(kDt);
    return true;
}

constexpr ZombieType kBusTypes[] = {
    ZombieType::zombieDef_02, ZombieType::zombieDef_03, ZombieType::zSoldier_02, ZombieType::zSoldier_03,
    ZombieType::zBuilder_02,  ZombieType::zBuilder_03,  ZombieType::fireman_02,  ZombieType::fireman_03,
};
constexpr ZombieType kPlayerTypes[] = {ZombieType::zombieDef_01, ZombieType::zSoldier_01, ZombieType::zBuilder_01,
                                       ZombieType::fireman_01};

// From every spawn point of both levels, each bus zombie type (the smallest and the largest, the
// slowest and the fastest among them) walks to the bus, starts its siege there and lands its
// swings on the body. One zombie stands at each spawn point at a time; the bus is kept whole.
TEST(ZombieFight, EveryBusZombieFromEverySpawnPointBesiegesTheBusAndLandsHits) {
    for (const char* scene : {"Level 1", "Level 2"}) {
        SCOPED_TRACE(scene);
        harness::Game game(std::string("siege-") + scene);
        ASSERT_TRUE(EnterQuietLevel(game, scene));
        auto* bus = game.Find<Logic::SurvivorBus::SurvivorBusMain>();
        ASSERT_NE(bus, nullptr);
        Logic::HealthSystem* hp = bus->HealthSystem;
        const float full = hp->GetHealthAmountMax();
        std::vector<glm::vec3> points;
        for (engine::GameObject* s : game.rt->FindGameObjectsWithTag("ZombieSpawner"))
            points.push_back(s->transform()->position());
        ASSERT_FALSE(points.empty());

        int round = 0;
        std::vector<std::string> failures;
        for (ZombieType type : kBusTypes) {
            const float scale = round % 2 == 0 ? 0.6f : 0.8f;
            const float speed = (round / 2) % 2 == 0 ? 2.0f : 3.5f;
            ++round;
            struct Walker {
                engine::Ref<EnemyZombie> zombie;
                glm::vec3 from;
                bool siege = false;
                int hits = 0;
                float cooldown = 0.0f;
            };
            std::vector<Walker> walkers;
            for (const glm::vec3& p : points) {
                EnemyZombie* z = play::SpawnZombie(game, type, p, speed, scale);
                ASSERT_NE(z, nullptr);
                walkers.push_back({z, p});
            }
            auto done = [&] {
                for (const Walker& w : walkers)
                    if (w.hits < 2) return false;
                return true;
            };
            for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
                hp->SetEnemyHealth(full);
                game.rt->Frame(kDt);
                const bool busHit = hp->GetHealthAmount() < full;
                for (Walker& w : walkers) {
                    EnemyZombie* z = w.zombie.get();
                    if (!z) continue;
                    w.siege = w.siege || z->EnemyAttack->IsAttackBus;
                    // A swing that finds its target restarts the cooldown.
                    const float now = z->EnemyAttack->GetAttackCooldownCount();
                    if (busHit && now > w.cooldown) ++w.hits;
                    w.cooldown = now;
                }
            }
            for (const Walker& w : walkers) {
                EnemyZombie* z = w.zombie.get();
                if (w.hits >= 2 && z) {
                    engine::Object::Destroy(z->gameObject());
                    continue;
                }
                const glm::vec3 at = z ? z->transform()->position() : glm::vec3(0.0f);
                char line[256];
                std::snprintf(line, sizeof line,
                              "%s from (%.0f, %.0f), scale %.1f, speed %.1f: siege %d, hits %d, stands at (%.1f, "
                              "%.1f), %.1f from the bus",
                              Data::NameOf(type).c_str(), w.from.x, w.from.z, scale, speed, w.siege ? 1 : 0, w.hits,
                              at.x, at.z, glm::distance(Flat(at), Flat(bus->transform()->position())));
                failures.push_back(line);
                if (z) engine::Object::Destroy(z->gameObject());
            }
            game.rt->Frame(kDt);
        }
        std::printf("%s: %zu of %zu bus zombies never broke into the bus\n", scene, failures.size(),
                    round * points.size());
        std::string all;
        for (const std::string& f : failures) all += "\n  " + f;
        EXPECT_TRUE(failures.empty()) << failures.size() << " of " << round * points.size()
                                      << " never broke into the bus:" << all;
    }
}

// Where the pieces of a zombie's body stand, in the world.
struct BodyHeights {
    float chest, top;
};
BodyHeights HeightsOf(EnemyZombie* z) {
    // The chest is the torso's box, whose foot stands a little below the chest bone.
    const engine::Transform* torso = z->transform()->Find("Hips/Spine/Chest/Torso");
    const float chest = torso->position().y - torso->lossyScale().y / 2.0f;
    // The skull is a sphere of unit size scaled to the head.
    const engine::Transform* skull = z->transform()->Find("Hips/Spine/Chest/Neck/Head/Skull");
    return {chest, skull->position().y + skull->lossyScale().y / 2.0f};
}

// A zombie of each family and of the smallest, middle and largest size walks up to the player,
// who stands still, and swings; the player turns to it with a level view: the ray from the
// screen's centre, the one the guns fire along, meets its head or chest. At the middle size it
// stands about as tall as the player.
TEST(ZombieFight, AZombieAtThePlayerStandsInTheCrosshairOfALevelView) {
    harness::Game game("fight-aim");
    ASSERT_TRUE(EnterQuietLevel(game, "Level 1"));
    auto* player = game.Find<Player::PlayerMain>();
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = player->transform()->position();
    auto* cameraRoot = player->playerLook->cameraRoot;
    for (ZombieType type : kPlayerTypes) {
        for (float scale : {0.6f, 0.7f, 0.8f}) {
            SCOPED_TRACE(Data::NameOf(type) + " at " + std::to_string(scale));
            // Up the street from the player, away from the bus.
            EnemyZombie* z = play::SpawnZombie(game, type, Flat(start) + glm::vec3(0.0f, 0.0f, -8.0f), 3.0f, scale);
            ASSERT_NE(z, nullptr);
            engine::Ref<EnemyZombie> zombie = z;
            bool swung = false;
            z->enemyZombieAnimator->OnAnimAttack.Subscribe(z, [&swung] { swung = true; });
            for (int frame = 0; frame < 60 * 20 && !swung && zombie; ++frame) {
                player->playerHealth->AddHealth(1000.0f);
                game.rt->Frame(kDt);
                // The rifle fires by itself at a zombie under the crosshair.
                if (zombie) z->EnemyHealth->SetEnemyHealth(1.0e6f);
            }
            ASSERT_TRUE(zombie);
            ASSERT_TRUE(swung) << "it never swung at the player; it stands "
                               << glm::distance(Flat(z->transform()->position()), Flat(player->transform()->position()))
                               << " from it";

            // Level and square to it, as a player turns to the zombie in front.
            const glm::vec3 to = Flat(z->transform()->position() - player->transform()->position());
            player->transform()->SetRotation(engine::Transform::LookRotation(glm::normalize(to)));
            cameraRoot->SetLocalRotation(glm::quat(1, 0, 0, 0));
            const engine::Ray ray = engine::Camera::main()->ViewportPointToRay({0.5f, 0.5f, 0.0f});
            engine::RaycastHit hit;
            const auto* gun = player->GetComponentInChildren<Weapons::GunParentClass>();
            ASSERT_TRUE(engine::Physics::Raycast(ray.origin, ray.direction, hit, 20.0f, gun->layerMask));
            EXPECT_EQ(hit.collider.get(), z->GetComponent<engine::Collider>())
                << "the ray met " << hit.transform()->gameObject()->name();
            const BodyHeights body = HeightsOf(z);
            EXPECT_GT(hit.point.y, body.chest) << "below the chest";
            EXPECT_LT(hit.point.y, body.top) << "over the head";
            if (scale == 0.7f) {
                EXPECT_NEAR(body.top - z->transform()->position().y, 2.0f, 0.2f);
            }
            std::printf("%s at %.1f: %.2f m tall, %.2f away, the crosshair at %.2f (chest %.2f)\n",
                        Data::NameOf(type).c_str(), scale, body.top - z->transform()->position().y, glm::length(to),
                        hit.point.y, body.chest);
            engine::Object::Destroy(z->gameObject());
            player->transform()->SetPosition(start);
            game.rt->Frame(kDt);
        }
    }
}

// Fifty player zombies of every family and size come for a player who only stands there (and
// is kept alive): each that stays within 2 m of the player for 5 s swings at least once.
TEST(ZombieFight, InACrowdEveryZombieThatStaysWithinReachSwings) {
    harness::Game game("fight-crowd");
    ASSERT_TRUE(EnterQuietLevel(game, "Level 1"));
    auto* player = game.Find<Player::PlayerMain>();
    ASSERT_NE(player, nullptr);
    const engine::NavMesh* mesh = game.rt->GetSystem<engine::NavigationSystem>()->navMesh();
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 centre = Flat(player->transform()->position());

    struct Watched {
        engine::Ref<EnemyZombie> zombie;
        long nearSince = -1;  // frame it came within 2 m, -1 while farther
        long lastSwing = -1;
        bool everNear = false;
    };
    std::vector<Watched> crowd;
    crowd.reserve(50);
    for (int i = 0; crowd.size() < 50 && i < 500; ++i) {
        const float angle = engine::Random::Range(0.0f, 6.2832f);
        const float radius = engine::Random::Range(8.0f, 18.0f);
        glm::vec3 at;
        if (!mesh->SamplePosition(centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)),
                                  {0.3f, 1.0f, 0.3f}, &at))
            continue;
        const float speed = engine::Random::Range(2.0f, 3.5f);
        const float scale = engine::Random::Range(0.6f, 0.8f);
        EnemyZombie* z = play::SpawnZombie(game, kPlayerTypes[crowd.size() % 4], at, speed, scale);
        ASSERT_NE(z, nullptr);
        crowd.push_back({z});
    }
    ASSERT_EQ(crowd.size(), 50u);
    long now = 0;
    for (Watched& w : crowd) {
        Watched* self = &w;
        w.zombie->enemyZombieAnimator->OnAnimAttack.Subscribe(w.zombie.get(), [self, &now] { self->lastSwing = now; });
    }

    std::vector<std::string> idle;
    int near = 0;
    for (; now < 60 * 45; ++now) {
        player->playerHealth->AddHealth(1000.0f);
        game.rt->Frame(kDt);
        // None falls to the rifle's own fire at what comes under the crosshair.
        for (Watched& w : crowd)
            if (w.zombie) w.zombie->EnemyHealth->SetEnemyHealth(1.0e6f);
        const glm::vec3 at = Flat(player->transform()->position());
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            Watched& w = crowd[i];
            EnemyZombie* z = w.zombie.get();
            if (!z) continue;
            const float d = glm::distance(Flat(z->transform()->position()), at);
            if (d > 2.0f) {
                w.nearSince = -1;
                continue;
            }
            if (w.nearSince < 0) w.nearSince = now;
            if (!w.everNear) ++near;
            w.everNear = true;
            if (now - w.nearSince >= 5 * 60 && w.lastSwing < w.nearSince) {
                char line[160];
                std::snprintf(line, sizeof line, "zombie %zu (%s, scale %.2f) at %.2f m for 5 s without a swing", i,
                              z->gameObject()->name().c_str(), z->transform()->localScale().x, d);
                idle.push_back(line);
                w.nearSince = now;  // told once per 5 s
            }
        }
    }
    std::printf("%d of 50 came within 2 m of the player\n", near);
    EXPECT_GE(near, 10) << "too few came near for the crowd to be tested";
    std::string all;
    for (const std::string& s : idle) all += "\n  " + s;
    EXPECT_TRUE(idle.empty()) << all;
}

}  // namespace
