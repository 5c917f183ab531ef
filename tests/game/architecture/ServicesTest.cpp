// The small global services and the wallet on their own.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/PointerEventData.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/InputService.h"
#include "game/architecture/RandomService.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/ResourcesService.h"
#include "GameHarness.h"

using namespace CodeBase;
using Logic::ResourcesLoot::ResourcesId;
using Logic::ResourcesLoot::ResourcesService;

// Takes one wallet through its whole life: used before init, initialised, loaded from a record,
// changed, then written into a fresh record. The order matters, because GetGoldResource gives null
// until ResourcesServiceInit has run, so nothing can subscribe earlier.
TEST(Wallet, ChangesRaiseTheirEventsAndProgressMovesWithoutThem) {
    engine::Runtime rt;
    auto* wallet = engine::GameObject::Create("Wallet")->AddComponent<ResourcesService>();
    EXPECT_EQ(wallet->GetResourceAmount(ResourcesId::Gold), 0);  // before init: nothing
    // An increase before init is dropped without a crash, and it must not create the gold resource
    // as a side effect.
    wallet->IncreaseResource(ResourcesId::Gold, 5);
    EXPECT_EQ(wallet->GetGoldResource(), nullptr);

    wallet->ResourcesServiceInit();
    std::vector<std::string> events;
    auto* gold = wallet->GetGoldResource();
    auto* parts = wallet->GetSparePartsResource();
    gold->OnIncrease.Subscribe([&](int a, int d) { events.push_back("gold+ " + std::to_string(a) + " " + std::to_string(d)); });
    gold->OnDeacrease.Subscribe([&](int a, int d) { events.push_back("gold- " + std::to_string(a) + " " + std::to_string(d)); });
    parts->OnIncrease.Subscribe([&](int a, int d) { events.push_back("parts+ " + std::to_string(a) + " " + std::to_string(d)); });

    // The handlers are already subscribed here, so an empty event list after LoadProgress proves
    // that loading sets the amounts silently.
    Data::PlayerProgress record;
    record.LootData = {10, 0};
    wallet->LoadProgress(record);
    EXPECT_TRUE(events.empty());
    // Each event carries the new amount, then the size of the change. Gold goes 10 + 5 = 15, then
    // 15 - 3 = 12; spare parts go 0 + 2 = 2, then 2 - 1 = 1. The last step has no subscriber, so
    // four changes leave three entries.
    wallet->IncreaseResource(ResourcesId::Gold, 5);
    gold->Decrease(3);
    wallet->IncreaseResource(ResourcesId::SpareParts, 2);
    parts->Decrease(1);
    EXPECT_EQ(events, (std::vector<std::string>{"gold+ 15 5", "gold- 12 3", "parts+ 2 2"}));

    Data::PlayerProgress fresh;
    wallet->UpdateProgress(fresh);
    EXPECT_EQ(fresh.LootData.GoldAmount, 12);
    EXPECT_EQ(fresh.LootData.SparePartsAmount, 1);
}

TEST(RandomService, DrawsFromTheLowerEndUpToButNotIncludingTheUpper) {
    engine::Runtime rt;
    Infrastructure::RandomService random;
    // With the upper end left out, 0 is the one value that can come from (0, 1).
    for (int i = 0; i < 200; ++i) EXPECT_EQ(random.Next(0, 1), 0);
    int low = 1000, high = -1000;
    // If the draws are even over 100 values, 5000 of them miss a given end with a chance of
    // 0.99^5000, about 1 in 10^22, so both ends can be asserted exactly.
    for (int i = 0; i < 5000; ++i) {
        int v = random.Next(1, 101);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 100);
}

TEST(InputService, AButtonCountsOnlyInTheFrameOfItsRelease) {
    engine::Runtime rt;
    engine::Application::InstallSystems(rt, true);
    auto* button = engine::GameObject::Create("Grenade")->AddComponent<engine::OnScreenButton>();
    // The service tells buttons apart by this name, which is why the health pack query stays false
    // while this button is released.
    button->buttonName = Infrastructure::InputService::GrenadeThrow;
    Infrastructure::InputService input;
    engine::PointerEventData pointer;

    rt.Frame(0.016f);
    button->OnPointerDown(pointer);
    EXPECT_FALSE(input.IsGrenadeBtnUp());
    rt.Frame(0.016f);
    EXPECT_FALSE(input.IsGrenadeBtnUp());  // held
    button->OnPointerUp(pointer);
    // The release is visible at once, before another frame runs; the next Frame call ends it.
    EXPECT_TRUE(input.IsGrenadeBtnUp());
    EXPECT_FALSE(input.IsHealthPackBtnUp());  // no button of that name
    rt.Frame(0.016f);
    EXPECT_FALSE(input.IsGrenadeBtnUp());
}

TEST(AudioService, AdjustedSoundsLeaveTheirPitchOnTheirOwnSource) {
    harness::Game game("audio");
    ASSERT_TRUE(game.BootToGameLoop());
    auto* audio = game.Find<Infrastructure::AudioService>();
    ASSERT_EQ(audio->soundDictionary().size(), 9u);
    for (const auto& [id, clip] : audio->soundDictionary()) EXPECT_NE(clip, nullptr) << Data::NameOf(id);
    EXPECT_TRUE(audio->_musicASource->isPlaying());

    // Fifty rounds give a pitch that may differ from shot to shot many chances to leave the range
    // 0.9 to 1.1.
    for (int i = 0; i < 50; ++i) {
        audio->PlaySfxAdjusted(Infrastructure::AudioId::Rifle);
        const float pitch = audio->_soundASource->pitch();
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        audio->PlayStepSfx(Infrastructure::AudioId::Step);
        EXPECT_EQ(audio->_soundASource->pitch(), pitch);  // steps have their own source
        audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
        EXPECT_EQ(audio->_soundASource->pitch(), pitch);  // the button plays at the shot's pitch
    }
}
