/*
 * Switches weapons by key, by action bar and by direct call, and checks which objects end up shown
 * and in what order everyone is told. A switch hides the weapons, shows each entry that matches,
 * then passes its gun to the manager and finally to the changer's own listeners. The manager and
 * the changer each keep a current weapon, and the tests show that the two can differ. The last
 * tests cover a second, a replaced and a missing manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArsenalRig.h"

using namespace arsenaltest;
using CodeBase::Weapons::WeaponChanger;
using CodeBase::Weapons::WeaponManager;
using CodeBase::Weapons::WeaponTypeHolder;
using engine::KeyCode;

namespace {

// Accepts null, so an event raised without a gun still leaves a readable line in the trace.
std::string NameOf(const GunParentClass* gun) {
    return gun ? gun->gameObject()->name() : "none";
}

// Every switch step writes a log line or raises an event; the events are written into the same log
// here, so one list shows the whole order. The shown weapon's stabiliser ("GunStab", "Pos") and the
// weapon animator ("CHANGE!", subscribed before the trace) are part of it.
struct Trace {
    // Collects from the moment the trace is built, so whatever the rig logged earlier stays out.
    // Build it right before the step under test.
    engine::LogCapture log;
    explicit Trace(ArsenalRig& rig) {
        WeaponTypeHolder::OnWeaponChange.Subscribe(
            this, [](WeaponTypeHolder*, const auto& e) { engine::Log::Info("shown " + NameOf(e.gun)); });
        // The live manager, if any: a test may have destroyed the rig's.
        if (WeaponManager* manager = WeaponManager::Instance())
            manager->OnNewWeaponActivated.Subscribe(
                this, [](GunParentClass* gun) { engine::Log::Info("manager " + NameOf(gun)); });
        rig.changer->OnNewWeaponActivated.Subscribe(
            this, [](GunParentClass* gun) { engine::Log::Info("changer " + NameOf(gun)); });
    }
    // Takes entries of every level, so an unexpected error breaks an exact comparison just as a
    // missing or misplaced step does.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries()) out.push_back(e.text);
        return out;
    }
};

using Lines = std::vector<std::string>;

// Counts its object's enable steps.
struct EnableProbe : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST(WeaponChanger, TheStartShowsTheChosenWeaponOnlyAndTheKeysWaitForIt) {
    ArsenalRig rig(ArsenalRig::Options{.start = false, .edit = {}});
    EXPECT_FALSE(rig.changer->IsStarted());
    engine::LogCapture log;
    rig.Key(KeyCode::Alpha2);
    EXPECT_EQ(log.Count("2"), 0) << "a key before the start is not read";
    // The casts give the list elements one common type, which a braced list in a range-for needs.
    for (const GunParentClass* gun :
         {(GunParentClass*)rig.rifle, (GunParentClass*)rig.shotgun, (GunParentClass*)rig.launcher})
        EXPECT_TRUE(rig.Shown(gun)) << NameOf(gun) << ": every weapon is active at load";

    // Two captures are now open together: the trace holds just the start's own lines, while the
    // earlier one also covers the ignored key and serves for the error count.
    Trace trace(rig);
    rig.Start();
    // The stabiliser's lines come first because they are written as the weapon is enabled. The
    // animator and the other listeners of OnWeaponChange follow, then the manager stores the gun,
    // and the changer's event closes the switch.
    EXPECT_EQ(trace.Lines(), (Lines{"GunStab", "Pos", "Action", "CHANGE!", "shown M16_Gun", "SetGun", "manager M16_Gun",
                                    "changer M16_Gun"}));
    EXPECT_TRUE(rig.Shown(rig.rifle));
    EXPECT_FALSE(rig.Shown(rig.shotgun));
    EXPECT_FALSE(rig.Shown(rig.launcher));
    EXPECT_EQ(rig.manager->GetCurrentWeapon(), rig.rifle);
    EXPECT_EQ(rig.changer->GetCurrentWeapon(), nullptr) << "only the changer's own setter fills it";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(WeaponChanger, KeysOneAndTwoSwitchAndSayWhich) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;  // pressed together in one frame
        Lines lines;
        const char* shown;
    };
    const Case cases[] = {
        {"2",
         {KeyCode::Alpha2},
         {"2", "GunStab", "Pos", "Action", "CHANGE!", "shown shotgun", "SetGun", "manager shotgun", "changer shotgun"},
         "shotgun"},
        // The weapon already shown is hidden and shown again, with every step of a switch.
        {"1 on the rifle",
         {KeyCode::Alpha1},
         {"1", "GunStab", "Pos", "Action", "CHANGE!", "shown M16_Gun", "SetGun", "manager M16_Gun", "changer M16_Gun"},
         "M16_Gun"},
        // Both read in one frame: two switches, 1 first, ending on the shotgun.
        {"1 and 2",
         {KeyCode::Alpha2, KeyCode::Alpha1},
         {"1", "GunStab", "Pos", "Action", "CHANGE!", "shown M16_Gun", "SetGun", "manager M16_Gun", "changer M16_Gun",
          "2", "GunStab", "Pos", "Action", "CHANGE!", "shown shotgun", "SetGun", "manager shotgun", "changer shotgun"},
         "shotgun"},
        // Other digits switch nothing.
        {"3 and 4", {KeyCode::Alpha3, KeyCode::Alpha4}, {}, "M16_Gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArsenalRig rig;
        // The rig has already started with the rifle shown, so every case begins there and only
        // the key's own steps are traced.
        Trace trace(rig);
        // Queued without running a frame, so that both keys arrive in the same one. The pair is
        // queued as 2, then 1, yet the expected lines begin with 1: the order comes from how the
        // changer reads the keys, not from the order of pressing.
        for (KeyCode k : c.keys) rig.in.QueueKeyDown(k);
        rig.Frames(1);
        EXPECT_EQ(trace.Lines(), c.lines);
        EXPECT_EQ(NameOf(rig.manager->GetCurrentWeapon()), c.shown);
        for (const GunParentClass* gun :
             {(GunParentClass*)rig.rifle, (GunParentClass*)rig.shotgun, (GunParentClass*)rig.launcher})
            EXPECT_EQ(rig.Shown(gun), NameOf(gun) == c.shown) << NameOf(gun);
        // Held down, a key switches once.
        rig.Frames(3);
        EXPECT_EQ(trace.Lines().size(), c.lines.size());
    }
}

TEST(WeaponChanger, ShowingTheSameWeaponAgainRunsItsEnableStepAgain) {
    ArsenalRig rig;
    auto* probe = rig.rifle->gameObject()->AddComponent<EnableProbe>();
    // The rifle is active, so adding the probe enables it at once; the count starts at 1 and not
    // at 0.
    ASSERT_EQ(probe->enables, 1);
    // The rifle is already shown, so a second enable step can only come from hiding it and showing
    // it again.
    rig.changer->ChangeWeapons(WeaponEnum::M16_Gun);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_TRUE(rig.Shown(rig.rifle));
}

TEST(WeaponChanger, TwoEntriesOfOneWeaponAreBothShownAndTheManagerEndsWithTheLater) {
    ArsenalRig rig;
    // A second rifle object under the same holder, with the rifle's record (it wakes when shown).
    auto* spare = engine::GameObject::Create("SpareRifle", rig.rifle->transform()->parent());
    // Made inactive before it gets its components, so that they do not wake until the record below
    // has been assigned.
    spare->SetActive(false);
    auto* spareGun = spare->AddComponent<CodeBase::Weapons::RifleGun>();
    spare->AddComponent<WeaponTypeHolder>()->staticData = rig.rifle->GetComponent<WeaponTypeHolder>()->staticData;
    rig.changer->weapons.push_back(spare);
    // Moves away from the rifle first, so that both rifle entries are hidden when the traced
    // switch begins.
    rig.changer->ChangeWeapons(WeaponEnum::shotgun);

    Trace trace(rig);
    rig.changer->ChangeWeapons(WeaponEnum::M16_Gun);
    // Each matching entry goes through the whole chain before the next one starts. The spare has
    // no stabiliser, so its half lacks GunStab and Pos: 8 lines for the rifle, 6 for the spare.
    EXPECT_EQ(trace.Lines(), (Lines{"GunStab", "Pos", "Action", "CHANGE!", "shown M16_Gun", "SetGun", "manager M16_Gun",
                                    "changer M16_Gun", "Action", "CHANGE!", "shown SpareRifle", "SetGun",
                                    "manager SpareRifle", "changer SpareRifle"}));
    EXPECT_TRUE(rig.Shown(rig.rifle));
    EXPECT_TRUE(spare->activeInHierarchy());
    EXPECT_EQ(rig.manager->GetCurrentWeapon(), spareGun);
    EXPECT_EQ(rig.changer->GetWeapon(WeaponEnum::M16_Gun), rig.rifle) << "the first entry is the one looked up";
}

TEST(WeaponChanger, AWeaponThePlayerDoesNotCarryHidesEveryWeaponAndTellsNothing) {
    ArsenalRig rig;
    // Starts from the shotgun instead of the default rifle, so that a manager falling back to the
    // starting weapon would be noticed below.
    rig.changer->ChangeWeapons(WeaponEnum::shotgun);
    Trace trace(rig);
    // The second value is the enum's zero value. By then all weapons are already hidden, so it
    // also covers a choice made with nothing shown.
    for (WeaponEnum none : {WeaponEnum::knife, WeaponEnum{}}) {
        rig.changer->ChangeWeapons(none);
        EXPECT_TRUE(trace.Lines().empty());
        EXPECT_FALSE(rig.Shown(rig.rifle));
        EXPECT_FALSE(rig.Shown(rig.shotgun));
        EXPECT_FALSE(rig.Shown(rig.launcher));
        EXPECT_EQ(rig.manager->GetCurrentWeapon(), rig.shotgun) << "the manager keeps the gun it had";
        EXPECT_EQ(rig.changer->GetWeapon(none), nullptr);
    }
}

TEST(WeaponChanger, ItsOwnSetterLogsStoresAndTells) {
    ArsenalRig rig;
    Trace trace(rig);
    // Unlike a switch, the setter neither shows the weapon nor informs the manager: the trace has
    // no manager line, and the manager still holds the rifle.
    rig.changer->SetCurrentWeapon(rig.launcher);
    EXPECT_EQ(trace.Lines(), (Lines{"SetGun", "changer granadeLauncher"}));
    EXPECT_EQ(rig.changer->GetCurrentWeapon(), rig.launcher);
    EXPECT_EQ(rig.manager->GetCurrentWeapon(), rig.rifle);
}

TEST(WeaponChanger, AnActionBarChoiceSwitchesAndEndsWithTheChanger) {
    ArsenalRig rig;
    Trace trace(rig);
    rig.panel->ActivateSlot(3);
    EXPECT_EQ(trace.Lines(), (Lines{"GunStab", "Pos", "Action", "CHANGE!", "shown granadeLauncher", "SetGun",
                                    "manager granadeLauncher", "changer granadeLauncher"}));
    EXPECT_TRUE(rig.Shown(rig.launcher));
    // The phase run again subscribes once.
    rig.changer->InitNSubscribes();
    EXPECT_EQ(rig.panel->OnWeaponChose.SubscriberCount(), 1);

    engine::Object::Destroy(rig.player);
    // Destroy takes effect as the frame runs, so the subscription is checked only after it.
    rig.Frames(1);
    EXPECT_FALSE(rig.panel->OnWeaponChose.HasSubscribers());
    rig.panel->ActivateSlot(1);  // nothing left to switch
}

TEST(WeaponManager, ASecondManagerSaysSoAndRemovesItselfAndTheFirstKeepsRecording) {
    ArsenalRig rig;
    // Opened before the second manager is added, because the complaint is logged as soon as the
    // component is attached to its active object.
    engine::LogCapture log;
    auto* second = engine::GameObject::Create("SecondManager");
    second->AddComponent<WeaponManager>();
    EXPECT_TRUE(
        log.ContainsError("There's more than one WeaponManager! SecondManager (engine::Transform) - WeaponManager "
                          "(CodeBase::Weapons::WeaponManager)"));
    EXPECT_EQ(WeaponManager::Instance(), rig.manager);
    // The raw pointer must not be used once the object is gone; the reference turns false then and
    // can be tested.
    engine::Ref<engine::GameObject> secondRef(second);
    rig.Frames(1);
    EXPECT_FALSE(secondRef) << "its whole object goes";
    // A real switch shows that the first manager is still the one being told, not merely the one
    // still registered.
    rig.Key(KeyCode::Alpha2);
    EXPECT_EQ(rig.manager->GetCurrentWeapon(), rig.shotgun);
}

// A destroyed manager counts as gone, so the next level's registers itself.
TEST(WeaponManager, TheNextManagerRegistersOnceTheFirstIsGone) {
    ArsenalRig rig;
    engine::Object::Destroy(rig.manager->gameObject());
    rig.Frames(1);
    EXPECT_EQ(WeaponManager::Instance(), nullptr);
    // A rejected manager would log an error here, so an empty capture means the new one met no
    // predecessor.
    engine::LogCapture log;
    auto* next = engine::GameObject::Create("NextManager")->AddComponent<WeaponManager>();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(WeaponManager::Instance(), next);
}

TEST(WeaponChanger, AMissingManagerOrWeaponIsReportedAndTheRestStillSwitches) {
    ArsenalRig rig;
    engine::Object::Destroy(rig.manager->gameObject());
    engine::Object::Destroy(rig.launcher->gameObject());
    // Both destroys must have taken effect before the switch, otherwise the changer would still
    // find the objects.
    rig.Frames(1);
    engine::LogCapture log;
    Trace trace(rig);
    // One switch meets both gaps: it reports the absent manager and the dead list entry, and still
    // shows the shotgun and hides the rifle.
    rig.Key(KeyCode::Alpha2);
    EXPECT_TRUE(rig.Shown(rig.shotgun));
    EXPECT_FALSE(rig.Shown(rig.rifle));
    EXPECT_TRUE(log.ContainsError("no WeaponManager"));
    EXPECT_TRUE(log.ContainsError("weapon 2 of hero is missing or destroyed"));
    EXPECT_EQ(trace.log.Count("changer shotgun"), 1) << "the reticle still hears of the gun";
    // Choosing the weapon that is gone hides the rest and changes nothing else.
    rig.changer->ChangeWeapons(WeaponEnum::granadeLauncher);
    EXPECT_FALSE(rig.Shown(rig.shotgun));
    EXPECT_EQ(rig.changer->GetWeapon(WeaponEnum::granadeLauncher), nullptr);
}

}  // namespace
