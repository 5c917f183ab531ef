// The save zone in both levels: drawn as a pad with its label, off the player's way from the
// start to the bus and to the shop (walking there saves nothing), and saving once when the player
// walks onto it on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StreetPlay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/architecture/SaveTrigger.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerMain.h"

using namespace CodeBase;

namespace {

class SavePad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness::EnterStreet(game, GetParam()));
        player = game.Find<Player::PlayerMain>();
        bus = game.Find<Logic::SurvivorBus::SurvivorBusMain>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(bus, nullptr);
        zone = game.Find<SaveTrigger>();
        ASSERT_NE(zone, nullptr);
        start = player->transform()->position();
    }
    bool Saved() const { return !engine::PlayerPrefs::GetString("Progress").empty(); }
    void BackToStart() {
        player->transform()->SetPosition(start);
        harness::FramesWithoutZombies(game, 10);
    }

    harness::Game game{"save-pad"};
    Player::PlayerMain* player = nullptr;
    Logic::SurvivorBus::SurvivorBusMain* bus = nullptr;
    engine::Ref<SaveTrigger> zone;
    glm::vec3 start{0.0f};
};

TEST_P(SavePad, TheZoneIsAFramedPadOnTheGroundWithItsLabel) {
    engine::Transform* t = zone->transform();
    engine::Transform* pad = t->Find("SavePad");
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NEAR(pad->position().y, 0.0f, 0.05f) << "lies on the ground";
    EXPECT_GT(pad->lossyScale().x, 2.0f);
    int frames = 0;
    for (int i = 0; i < t->childCount(); ++i) frames += t->GetChild(i)->gameObject()->name() == "PadFrame";
    EXPECT_EQ(frames, 4);
    engine::Transform* label = t->Find("SaveLabel/Canvas");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "SAVE");
    EXPECT_GT(label->position().y, 2.0f) << "over a player's head, seen across the pad";
}

TEST_P(SavePad, WalkingFromTheStartToTheBusAndToTheShopSavesNothing) {
    // Beside the bus on either side, and into the shop's zone.
    const glm::vec3 busAt = bus->transform()->position();
    const struct {
        const char* where;
        glm::vec3 to;
        float within;
    } walks[] = {
        {"the bus's left side", busAt + bus->transform()->rotation() * glm::vec3(-2.6f, 0.0f, 0.0f), 0.6f},
        {"the bus's nose", busAt + bus->transform()->rotation() * glm::vec3(0.0f, 0.0f, 6.0f), 0.6f},
        {"the shop", bus->AmmoShop->transform()->position(), 0.5f},
    };
    // Off the way by more than a stray step or a dodge from a zombie takes a player.
    const glm::vec3 centre = zone->transform()->position();
    const glm::vec3 half = zone->GetComponent<engine::BoxCollider>()->size() / 2.0f;
    const auto fromZone = [&](const glm::vec3& p) {
        const glm::vec2 d =
            glm::max(glm::abs(glm::vec2(p.x - centre.x, p.z - centre.z)) - glm::vec2(half.x, half.z), glm::vec2(0.0f));
        return glm::length(d);
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.where);
        BackToStart();
        float nearest = fromZone(player->transform()->position());
        EXPECT_TRUE(harness::WalkTo(game, player->transform(), walk.to, walk.within,
                                    [&] { nearest = std::min(nearest, fromZone(player->transform()->position())); }));
        EXPECT_TRUE(zone) << "the zone saved on the way";
        EXPECT_FALSE(Saved());
        EXPECT_GT(nearest, 6.0f);
    }
    // Onto the pad on purpose: it saves, and goes with its pad and label.
    BackToStart();
    ASSERT_TRUE(zone);
    EXPECT_TRUE(harness::WalkTo(game, player->transform(), zone->transform()->position(), 0.3f));
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(zone);
    EXPECT_EQ(game.rt->FindGameObject("SavePad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, SavePad, ::testing::Values("Level 1", "Level 2"),
                         [](const auto& info) { return std::string(info.param).replace(5, 1, ""); });

}  // namespace
