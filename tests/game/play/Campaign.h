#pragma once
// A headless run of the whole game played by the scripted player: it boots the real content,
// follows the level that is up (its wave manager, lose conditions and save zone); the scripted
// player leaves a level the way a person does, through the win and lose screens' buttons.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#define SB_PLAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_PLAY_ASAN 1
#endif
#endif
#ifndef SB_PLAY_ASAN
#define SB_PLAY_ASAN 0
#endif
#if SB_PLAY_ASAN
// The sanitizer runtime's own count (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ShooterDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/DIService.h"
#include "game/architecture/IGameFactory.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LevelServices.h"
#include "game/data/DataExtensions.h"
#include "game/data/LevelStaticData.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Inventory.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/ResourceLoot.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/defence/TurretGun.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/PlayerHealth.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoSlot.h"
#include "tests/game/architecture/GameHarness.h"

namespace play {

// What the progress record keeps of a run, read from the live level or from the stored text.
struct Amounts {
    int gold = 0, spareParts = 0;
    int rifle = 0, rifleMagazine = 0, shotgun = 0, shotgunMagazine = 0;
    int grenades = 0, healthPacks = 0;
    bool operator==(const Amounts&) const = default;
};

inline std::string Describe(const Amounts& a) {
    return "gold " + std::to_string(a.gold) + ", parts " + std::to_string(a.spareParts) + ", rifle " +
           std::to_string(a.rifleMagazine) + "/" + std::to_string(a.rifle) + ", shotgun " +
           std::to_string(a.shotgunMagazine) + "/" + std::to_string(a.shotgun) + ", grenades " +
           std::to_string(a.grenades) + ", packs " + std::to_string(a.healthPacks);
}

// The stored "Progress" text's amounts; false when there is none or it does not read.
inline bool StoredAmounts(Amounts& out) {
    const std::string text = engine::PlayerPrefs::GetString("Progress");
    if (text.empty()) return false;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    try {
        out.gold = j.at("LootData").at("GoldAmount").get<int>();
        out.spareParts = j.at("LootData").at("SparePartsAmount").get<int>();
        const auto& ammo = j.at("AmmoData");
        out.rifle = ammo.at("RifleAmmo").get<int>();
        out.rifleMagazine = ammo.at("RifleMagazineAmmo").get<int>();
        out.shotgun = ammo.at("ShotgunAmmo").get<int>();
        out.shotgunMagazine = ammo.at("ShotgunMagazineAmmo").get<int>();
        out.grenades = j.at("AmmunitionData").at("Grenades").get<int>();
        out.healthPacks = j.at("AmmunitionData").at("HealhPacks").get<int>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

// Stores a record as a saved game would: the run starts with these amounts.
inline void StoreProgress(const Amounts& a) {
    CodeBase::Data::PlayerProgress stored;
    stored.WorldData.PositionOnLevel.Level = "Level 1";
    stored.LootData.GoldAmount = a.gold;
    stored.LootData.SparePartsAmount = a.spareParts;
    stored.AmmoData.RifleAmmo = a.rifle;
    stored.AmmoData.RifleMagazineAmmo = a.rifleMagazine;
    stored.AmmoData.ShotgunAmmo = a.shotgun;
    stored.AmmoData.ShotgunMagazineAmmo = a.shotgunMagazine;
    stored.AmmunitionData.Grenades = a.grenades;
    stored.AmmunitionData.HealhPacks = a.healthPacks;
    engine::PlayerPrefs::SetString("Progress", CodeBase::Data::DataExtensions::ToJson(stored));
}

inline constexpr std::uint64_t ZombieHashOfNone() {
    return 1469598103934665603ull;
}

// FNV-1a over the zombies' positions in centimetres, in the order the scene lists them.
inline std::uint64_t ZombieHash() {
    std::uint64_t h = ZombieHashOfNone();
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
        const glm::vec3 p = z->transform()->position();
        mix(std::llround(p.x * 100.0f));
        mix(std::llround(p.y * 100.0f));
        mix(std::llround(p.z * 100.0f));
    }
    return h;
}

// The bytes the allocator has handed out and not had back: ASan's own count under the sanitizer
// (its allocator replaces malloc's arenas), else glibc's.
inline std::size_t AllocatedBytes() {
#if SB_PLAY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Switches the level's towers and turret gun off, so only the player keeps the zombies back.
inline void SilenceTheTowers(harness::Game& game) {
    for (auto* t : game.rt->FindObjectsOfType<CodeBase::Logic::Turrets::DefenseTower>(true))
        t->gameObject()->SetActive(false);
    for (auto* t : game.rt->FindObjectsOfType<CodeBase::Logic::Turrets::TurretGun>(true))
        t->gameObject()->SetActive(false);
}

// Empties the player's rifle and shotgun: the rifle fires by itself at a zombie under the
// crosshair, and a test that only watches the zombies come wants them alive.
inline void EmptyTheGuns(CodeBase::Player::PlayerMain& player) {
    for (CodeBase::Weapons::AmmoId id : {CodeBase::Weapons::AmmoId::Rifle, CodeBase::Weapons::AmmoId::Shotgun})
        if (CodeBase::Weapons::AmmoSlot* slot = player.ammo->GetAmmoSlot(id)) slot->AmmoMagazine = slot->AmmoAmount = 0;
}

// A zombie of the level made, constructed and initialised the way the wave manager does it.
inline CodeBase::Enemy::EnemyZombie* SpawnZombie(harness::Game& game, CodeBase::Enemy::ZombieType type,
                                                 const glm::vec3& at, float speed, float scale) {
    auto& services = *CodeBase::Infrastructure::DIService::dIContainer().Container;
    engine::GameObject* made = services.Resolve<CodeBase::Infrastructure::IGameFactory>()->CreateZombie(type, at);
    auto* zombie = made ? made->GetComponent<CodeBase::Enemy::EnemyZombie>() : nullptr;
    auto* hub = game.Find<CodeBase::Infrastructure::LevelServices>();
    if (!zombie || !hub) return nullptr;
    zombie->Construct(hub->ResourcesService, services.Resolve<CodeBase::Infrastructure::IStaticDataService>());
    zombie->Init(0.0f, 0.0f, speed, scale);
    return zombie;
}

class Campaign {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit Campaign(harness::Game& game) : game(game), driver(nullptr, kDt) {
        driver.tuning.useArsenal = true;
        driver.tuning.roam = true;
        driver.tuning.range = 16.0f;
        driver.tuning.aimTolerance = 1.5f;
        driver.tuning.holdFireOutOfRange = true;
        driver.tuning.scaleAim = true;
        driver.tuning.aimHeight = 1.75f;
        driver.tuning.fireOnCrosshair = true;
        driver.tuning.wantGrenades = 2;
        driver.tuning.postBesideBus = 4.0f;
        // Every coin counts now that the bus's besiegers all break into it: rounds are bought with them.
        driver.tuning.lootRadius = 30.0f;
        // The blast hurts only zombies: a crowd at arm's length is worth a grenade too.
        driver.tuning.grenadeFrom = 3.0f;
        driver.tuning.shotgunInsteadOfReload = 12.0f;
        // The save pad is off the way: it is visited with the first gold, the next level starting
        // from that kit.
        driver.tuning.saveGoldAtLeast = 10;
        // The zombies go for the bus more than for the player: a pack is used on the first real wound.
        driver.tuning.healBelow = 0.7f;
    }

    // One frame: the player's input, the frame, then the level's news.
    void Frame() {
        Follow();
        snapshotBefore = Live();
        // Hands off or not, the player takes the screens that stop the game (the lose screen's
        // RESTART above all).
        if (shoot || engine::Time::timeScale == 0.0f) driver.Step();
        else if (_wasShooting) driver.Release();
        _wasShooting = shoot;
        const ZombieHealths before = _trace ? Healths() : ZombieHealths();
        game.rt->Frame(kDt);
        ++frames;
        if (_trace) CountHits(before, Live());
        CountShots(snapshotBefore, Live());
        AfterFrame();
        if (_trace && frames % 60 == 0) Trace();
    }

    // SB_PLAY_TRACE=1 prints the run every second of play, and at each wave start what the last
    // one cost.
    void Trace() const {
        auto* w = waves();
        auto* player = driver.player();
        float nearest = -1.0f;
        glm::vec3 at{0.0f}, zombieAt{0.0f};
        if (player) {
            at = player->transform()->position();
            if (engine::GameObject* z = harness::NearestZombie(at, &nearest))
                zombieAt = z->transform()->position();
        }
        float bus = -1.0f;
        if (auto* b = game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>(); b && b->HealthSystem)
            bus = b->HealthSystem->GetHealthAmountNormalized();
        std::printf(
            "[%6.1f] %s %s left %d bus %.2f hp %.2f at %.1f %.1f nearest %.1f (%.1f %.1f %.1f) firing %d loot (%.1f "
            "%.1f) | %s\n",
            frames * kDt, level().c_str(), w ? w->GetWaveName().c_str() : "-", w ? w->GetEnemyAmount() : -1, bus,
            player && player->playerHealth ? player->playerHealth->GetHealth() : -1.0f, at.x, at.z, nearest, zombieAt.x,
            zombieAt.y, zombieAt.z, driver.firing() ? 1 : 0, driver.errandAt().x, driver.errandAt().z,
            Describe(Live()).c_str());
    }

    // Frames until `done` holds or the frame budget runs out; false on the budget.
    bool RunUntil(const std::function<bool()>& done, long maxFrames) {
        for (long i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The live level's amounts, as its progress writers would store them.
    Amounts Live() const {
        Amounts a;
        auto* hub = _hub.get();
        auto* player = game.Find<CodeBase::Player::PlayerMain>();
        if (!hub || !player || !hub->ResourcesService || !player->ammo || !player->inventory) return a;
        using CodeBase::Logic::InventoryPlayer::AmmunitionId;
        using CodeBase::Logic::ResourcesLoot::ResourcesId;
        using CodeBase::Weapons::AmmoId;
        a.gold = hub->ResourcesService->GetResourceAmount(ResourcesId::Gold);
        a.spareParts = hub->ResourcesService->GetResourceAmount(ResourcesId::SpareParts);
        a.rifle = player->ammo->GetAmmo(AmmoId::Rifle);
        a.rifleMagazine = player->ammo->GetAmmoMagazine(AmmoId::Rifle);
        a.shotgun = player->ammo->GetAmmo(AmmoId::Shotgun);
        a.shotgunMagazine = player->ammo->GetAmmoMagazine(AmmoId::Shotgun);
        a.grenades = player->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::Grenade);
        a.healthPacks = player->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack);
        return a;
    }

    CodeBase::Enemy::Spawners::EnemySpawnerManager* waves() const {
        auto* hub = _hub.get();
        return hub ? hub->EnemySpawnerManager : nullptr;
    }
    std::string level() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

    harness::Game& game;
    ShooterDriver driver;
    bool shoot = true;  // false: the player stands still and lets the zombies come (screens are still passed)

    long frames = 0;
    int wavesStarted = 0;                   // over the whole run
    int wavesCleared = 0;                   // the last zombie of a wave down, the last wave's included
    int levelsWon = 0;                      // last waves down (the win screen comes up)
    int losses = 0;                         // player dead or bus destroyed
    int levelLoads = 0;                     // level scenes up and followed
    std::vector<std::string> levelsPlayed;  // in order, restarts included
    std::vector<std::string> waveLog;       // "<level> <wave name>" per wave start
    // Per save-zone contact: the amounts just before the frame of the contact.
    std::vector<Amounts> savedAt;
    int rifleShots = 0, shotgunShots = 0;
    Amounts snapshotBefore;
    // Called at every wave start with the run's count so far (the soak measures memory there).
    std::function<void(int)> onWaveStarted;

private:
    // Subscribes to the level that is up, once per level load.
    void Follow() {
        if (_hub || !game.InGameLoop()) return;
        auto* hub = game.Find<CodeBase::Infrastructure::LevelServices>();
        if (!hub || !hub->EnemySpawnerManager) return;
        _hub = hub;
        ++levelLoads;
        levelsPlayed.push_back(level());
        _saveZone = game.rt->FindGameObject("SaveZone");
        _lost = false;
        auto* w = hub->EnemySpawnerManager;
        // Wave 1 started inside the level load, before anyone could listen.
        CountWave(w->GetWaveName());
        w->OnStartWave.Subscribe([this](const std::string& name) { CountWave(name); });
        w->OnEnemyAmountChanged.Subscribe([this](int left) {
            if (left == 0) ++wavesCleared;
        });
        w->OnEndAllWave.Subscribe([this](float) { ++levelsWon; });
        hub->LoseGameManager->OnLoseGame.Subscribe([this] { Lost(); });
        if (auto* bus = game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>())
            bus->HealthSystem->OnDied.Subscribe([this] { Lost(); });
    }

    void CountWave(const std::string& name) {
        if (_trace) TraceWave(name);
        ++wavesStarted;
        waveLog.push_back(level() + " " + name);
        if (onWaveStarted) onWaveStarted(wavesStarted);
    }

    using ZombieHealths = std::vector<std::pair<engine::Ref<CodeBase::Enemy::EnemyHealth>, float>>;
    ZombieHealths Healths() const {
        ZombieHealths out;
        for (engine::GameObject* z : game.rt->FindGameObjectsWithTag("Enemy"))
            if (auto* h = z->GetComponent<CodeBase::Enemy::EnemyHealth>()) out.emplace_back(h, h->GetHealthAmount());
        return out;
    }

    // A rifle shot hits when a zombie lost a round's worth in its frame; pellets land a moment
    // after their shell and are counted by their damage (the towers' rounds are smaller).
    void CountHits(const ZombieHealths& before, const Amounts& after) {
        float biggest = 0.0f;
        for (const auto& [health, hp] : before) {
            const float lost = hp - std::max(health ? health->GetHealthAmount() : 0.0f, 0.0f);
            biggest = std::max(biggest, lost);
            if (lost > 1.0f && std::fmod(lost + 0.5f, 20.0f) < 1.0f && std::fmod(lost + 0.5f, 25.0f) >= 1.0f)
                _shotgunDamage += lost;
        }
        if (after.rifleMagazine < snapshotBefore.rifleMagazine) {
            ++_rifleTried;
            if (biggest >= 24.0f) ++_rifleHit;
        }
        if (after.shotgunMagazine < snapshotBefore.shotgunMagazine) ++_shotgunTried;
    }

    // Magazines that went down in a frame are shots (a reload only fills them).
    void CountShots(const Amounts& before, const Amounts& after) {
        if (after.rifleMagazine < before.rifleMagazine) rifleShots += before.rifleMagazine - after.rifleMagazine;
        if (after.shotgunMagazine < before.shotgunMagazine)
            shotgunShots += before.shotgunMagazine - after.shotgunMagazine;
    }

    // What the last wave cost and what it left on the street.
    void TraceWave(const std::string& name) {
        int loot = 0;
        float farthest = 0.0f;
        auto* player = driver.player();
        const glm::vec3 at = player ? player->transform()->position() : glm::vec3(0.0f);
        for (auto* l : engine::Runtime::Current().FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>()) {
            ++loot;
            farthest = std::max(farthest, glm::distance(at, l->transform()->position()));
        }
        std::printf("=== %s %s: shots since the last wave rifle %d, shotgun %d; loot lying %d (farthest %.1f)\n",
                    level().c_str(), name.c_str(), rifleShots - _rifleShotsAtWave, shotgunShots - _shotgunShotsAtWave,
                    loot, farthest);
        std::printf("    rifle hits %d of %d; shotgun %.0f damage in %d shells\n", _rifleHit, _rifleTried,
                    _shotgunDamage, _shotgunTried);
        _rifleHit = _rifleTried = _shotgunTried = 0;
        _shotgunDamage = 0.0f;
        _rifleShotsAtWave = rifleShots;
        _shotgunShotsAtWave = shotgunShots;
    }

    void Lost() {
        if (_lost) return;
        ++losses;
        _lost = true;
    }

    void AfterFrame() {
        if (_saveZoneSeen && !_saveZone) {
            savedAt.push_back(snapshotBefore);
            _saveZoneSeen = false;
        }
        if (_saveZone) _saveZoneSeen = true;
        if (!_hub) _saveZoneSeen = false;
    }

    engine::Ref<CodeBase::Infrastructure::LevelServices> _hub;
    engine::Ref<engine::GameObject> _saveZone;
    bool _saveZoneSeen = false;
    bool _lost = false;
    int _rifleHit = 0, _rifleTried = 0, _shotgunTried = 0;
    float _shotgunDamage = 0.0f;
    int _rifleShotsAtWave = 0, _shotgunShotsAtWave = 0;
    bool _wasShooting = true;
    bool _trace = std::getenv("SB_PLAY_TRACE") != nullptr;
};

}  // namespace play
