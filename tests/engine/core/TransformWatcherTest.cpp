/*
 * Checks which watchers hear of a transform change, and in what order. A change reaches watchers
 * on the transform itself and on those below it, parents first, and each notification adds a line
 * to a shared log. The log is cleared before each change under test, so that setup steps and
 * earlier moves don't count. The later tests cover watchers that come and go with activation, and
 * destruction of either the watcher or its transform first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
using Lines = std::vector<std::string>;

// Writes "<name>" or "<name> reparented" for each notification.
struct NamedWatcher final : TransformWatcher {
    std::string name;
    // Borrowed: the list must outlive every notification.
    Lines* log;
    NamedWatcher(std::string n, Lines* l) : name(std::move(n)), log(l) {}
    ~NamedWatcher() override = default;
    void TransformChanged(bool reparented) override {
        log->push_back(reparented ? name + " reparented" : name);
    }
};

// Watches its own transform while enabled, as a physics proxy does.
struct WatchWhileEnabled : Component {
    // OnEnable copies this pointer into the new watcher, so a later change reaches only the
    // watcher made at the next enable.
    Lines* log = nullptr;
    std::unique_ptr<NamedWatcher> watcher;
    void OnEnable() override {
        watcher = std::make_unique<NamedWatcher>(gameObject()->name(), log);
        // The transform gets a plain pointer; ownership stays with the component.
        transform()->AddWatcher(watcher.get());
    }
    // Destroying a watcher also unregisters it, so no RemoveWatcher call is needed.
    void OnDisable() override { watcher.reset(); }
};
}  // namespace

TEST(TransformWatcher, HearsItsOwnPoseAndEveryParentsButNotChildrenOrSiblings) {
    Runtime rt;
    Lines log;
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* sibling = GameObject::Create("sibling", root->transform());
    NamedWatcher watchMid("mid", &log), watchLeaf("leaf", &log);
    mid->transform()->AddWatcher(&watchMid);
    leaf->transform()->AddWatcher(&watchLeaf);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the four objects as
        // arguments.
        void (*change)(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* sibling);
        Lines heard;
    } cases[] = {
        {"root moves",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->SetPosition({1, 0, 0});
         },
         {"mid", "leaf"}},
        {"root turns",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->SetLocalEulerAngles({0, 90, 0});
         },
         {"mid", "leaf"}},
        {"root scales",
         [](auto* r, auto*, auto*, auto*) {
             r->transform()->SetLocalScale({2, 2, 2});
         },
         {"mid", "leaf"}},
        {"mid moves",
         [](auto*, auto* m, auto*, auto*) {
             m->transform()->SetLocalPosition({0, 1, 0});
         },
         {"mid", "leaf"}},
        {"leaf turns",
         [](auto*, auto*, auto* l, auto*) { l->transform()->SetRotation(glm::quat(0, 0, 1, 0)); },
         {"leaf"}},
        {"sibling moves",
         [](auto*, auto*, auto*, auto* s) {
             // The sibling shares a parent with mid but is not above it or leaf, so the log stays
             // empty.
             s->transform()->SetPosition({5, 5, 5});
         },
         {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.change(root, mid, leaf, sibling);
        EXPECT_EQ(log, c.heard) << c.what;
    }

    // Reparenting says so to the whole moved branch; a branch without watchers is not walked.
    log.clear();
    mid->transform()->SetParent(sibling->transform(), false);
    // More notifications may follow the two reparenting lines, so the size is only checked from
    // below. The assertion also guards the indexing that comes next.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "mid reparented");
    EXPECT_EQ(log[1], "leaf reparented");
    log.clear();
    root->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(log, (Lines{"mid", "leaf"}));  // still under root, through sibling

    mid->transform()->RemoveWatcher(&watchMid);
    EXPECT_EQ(watchMid.watched(), nullptr);
    log.clear();
    root->transform()->SetPosition({1, 1, 1});
    // With mid's own watcher gone, the change must still pass down through mid to reach leaf.
    EXPECT_EQ(log, (Lines{"leaf"}));
}

TEST(TransformWatcher, CountsStayRightWhenAMoveWakesOrPutsWatchersToSleep) {
    Runtime rt;
    Lines log;
    auto* awake = GameObject::Create("awake");
    auto* asleep = GameObject::Create("asleep");
    // Inactive before the item moves under it, so the move itself switches the item off and later
    // back on.
    asleep->SetActive(false);
    auto* item = GameObject::Create("item", awake->transform());
    item->AddComponent<WatchWhileEnabled>()->log = &log;

    // Into an inactive parent: the watcher goes with OnDisable; neither parent walks down to it.
    item->transform()->SetParent(asleep->transform());
    log.clear();
    awake->transform()->SetPosition({1, 0, 0});
    asleep->transform()->SetPosition({1, 0, 0});
    // The silence has two causes: the awake parent no longer has the item below it, and the item's
    // watcher was destroyed in OnDisable.
    EXPECT_TRUE(log.empty());

    // Woken where it is: the inactive parent leads to it now.
    asleep->SetActive(true);
    log.clear();
    asleep->transform()->SetPosition({0, 1, 0});
    // Waking the parent ran the item's OnEnable, which made a fresh watcher and registered it
    // without any change of parent.
    EXPECT_EQ(log, (Lines{"item"}));
    asleep->SetActive(false);

    // Back out: OnEnable watches again during the move, and only the new parent leads to it.
    item->transform()->SetParent(awake->transform());
    log.clear();
    asleep->transform()->SetPosition({2, 0, 0});
    EXPECT_TRUE(log.empty());
    awake->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(log, (Lines{"item"}));

    // A watcher moved to another transform leaves the first.
    NamedWatcher w("w", &log);
    awake->transform()->AddWatcher(&w);
    asleep->transform()->AddWatcher(&w);
    // A watcher is on one transform at a time; the second AddWatcher takes it off the first
    // without a RemoveWatcher call.
    EXPECT_EQ(w.watched(), asleep->transform());
    log.clear();
    awake->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(log, (Lines{"item"}));
    asleep->transform()->RemoveWatcher(&w);
}

TEST(TransformWatcher, EitherSideMayGoFirst) {
    Lines log;
    // Made outside the inner block so that it outlives the runtime as well as the transform it
    // watches.
    auto kept = std::make_unique<NamedWatcher>("kept", &log);
    {
        Runtime rt;
        auto* parent = GameObject::Create("parent");
        auto* child = GameObject::Create("child", parent->transform());
        auto dropped = std::make_unique<NamedWatcher>("dropped", &log);
        child->transform()->AddWatcher(kept.get());
        child->transform()->AddWatcher(dropped.get());
        dropped.reset();  // a watcher destroyed first stops watching
        parent->transform()->SetPosition({1, 0, 0});
        EXPECT_EQ(log, (Lines{"kept"}));
        Object::Destroy(child);
        // The frame carries out the destruction queued by Destroy.
        rt.Frame(1.0f / 60);
        EXPECT_EQ(kept->watched(), nullptr);  // its transform went first
        log.clear();
        parent->transform()->SetPosition({2, 0, 0});
        EXPECT_TRUE(log.empty());
    }
    // The runtime is gone by now, so the destructor must find no transform left to unregister
    // from.
    kept.reset();
}
