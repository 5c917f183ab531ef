/*
 * Checks how the rifle copes with the weapon record it finds on disk. Bad records go into a
 * throwaway asset folder, a whole rig is built on it, and the test looks for the error, then tries
 * to shoot and reload. The other tests use the rig's default assets. The log capture has to exist
 * before the rig, because the load messages are written while the rig is constructed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GunRig.h"

using namespace guntest;

namespace {

namespace fs = std::filesystem;

// An asset root with the input map and the given rifle record (none when empty).
struct AssetRoot {
    fs::path dir;
    explicit AssetRoot(const std::optional<std::string>& rifleRecord) {
        // The clock's tick count gives roots made one after another separate folders; copy_file
        // below throws if its target already exists.
        dir = fs::temp_directory_path() /
              ("sb-rifle-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir / "StaticData" / "Weapon");
        fs::copy_file(fs::path(SB_ASSET_DIR) / "PlayerNewInput.json", dir / "PlayerNewInput.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a rig reads it.
        if (rifleRecord) std::ofstream(dir / "StaticData" / "Weapon" / "M16_Gun.json") << *rifleRecord;
    }
    ~AssetRoot() {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The arguments are pasted in as raw JSON, so the caller supplies the quotes of a text value. That
// lets a case give a field the wrong type, such as 99 for ammoId.
std::string Record(const std::string& weaponEnum, const std::string& ammoId, const std::string& magazineMax) {
    return R"({"weaponName": "M16", "weaponClass": 1, "weaponID": 1, "description": "", "MagazineMax": )" +
           magazineMax + R"(, "prefab": "Weapons/M16_Gun", "weaponEnum": )" + weaponEnum + R"(, "ammoId": )" + ammoId +
           "}";
}

// A record the rifle cannot use is named with its file and field; the rifle then stays idle.
TEST(RifleContent, ARifleRecordTheGameCannotUseIsNamedAndTheRifleStaysIdle) {
    struct Case {
        const char* what;
        std::optional<std::string> record;
        const char* named;
    };
    const Case cases[] = {
        {"no magazine", Record("\"M16_Gun\"", "\"Rifle\"", "0"), "MagazineMax"},
        {"a magazine as text", Record("\"M16_Gun\"", "\"Rifle\"", "\"thirty\""), "MagazineMax"},
        {"another weapon", Record("\"shotgun\"", "\"Shotgun\"", "8"), "weaponEnum"},
        {"an unknown ammunition kind", Record("\"M16_Gun\"", "99", "30"), "ammoId"},
        {"a file that is not JSON", std::string("{\"weaponName\": "), "M16_Gun.json"},
        {"no file", std::nullopt, "M16_Gun.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetRoot root(c.record);
        engine::LogCapture log;
        GunRig::Options o;
        o.assetRoot = root.dir.string();
        GunRig rig(o);
        // One single error entry must hold both the file name and the field; two entries with one
        // each do not count.
        bool named = false;
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Error && e.text.find("M16_Gun.json") != std::string::npos &&
                e.text.find(c.named) != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << "no error names the file and " << c.named;
        EXPECT_TRUE(log.ContainsError("has no WeaponTypeHolder with a weapon record"));
        rig.flags()->SetShoot(true);
        rig.flags()->SetReload(true);
        rig.Frames(8);
        EXPECT_TRUE(rig.shots.empty());
        EXPECT_TRUE(rig.reloads.empty());
    }
}

TEST(RifleContent, AWeaponHiddenAtLoadIsNeverConstructed) {
    GunRig::Options o;
    o.edit = [](GunRig& rig) { rig.gun->gameObject()->SetActive(false); };
    engine::LogCapture log;
    GunRig rig(o);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Showing the rifle and running its start phase afterwards does not make up for the
    // construction it missed.
    rig.gun->gameObject()->SetActive(true);
    rig.gun->StartOnLoaded();
    rig.Fire();
    EXPECT_TRUE(rig.shots.empty());
    // Its reload never got the record's magazine size.
    rig.reload->isReduceAmmo = false;
    rig.reload->Reload(rig.ammo, AmmoId::Rifle);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 0);
}

TEST(RifleContent, TheHerosRifleIsWiredWithoutComplaint) {
    engine::LogCapture log;
    GunRig rig;
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(rig.gun->GetAmmoId(), AmmoId::Rifle);
    EXPECT_EQ(rig.gun->GetCurrentGunAmmoMagazine(), 30);
    EXPECT_EQ(rig.gun->GetCurrentGunAmmoAmount(), 90);
    EXPECT_TRUE(rig.gun->transform()->IsChildOf(rig.camera()->transform())) << "the rifle follows the look";
}

}  // namespace
