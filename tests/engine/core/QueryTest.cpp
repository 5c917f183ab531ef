/*
 * Builds small object trees and checks what the component, tag and name lookups return, in which
 * order, and how inactive objects are treated. The later tests turn to Ref, which must read null
 * once its target is gone, whether it was made from the target's own type, a base or an interface.
 * Destruction through Object::Destroy shows up after the next frame, so those tests run one before
 * looking at the Ref.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "Recorder.h"

using namespace engine;

namespace {
struct Tagged : Component {
    std::string id;
    explicit Tagged(std::string s) : id(std::move(s)) {}
};
// Turns the found pointers into names in the order found, so one comparison covers both the order
// and the contents.
std::vector<std::string> Ids(const std::vector<Tagged*>& v) {
    std::vector<std::string> out;
    for (auto* t : v) out.push_back(t->id);
    return out;
}
}  // namespace

TEST(Query, ComponentsInChildrenAreDepthFirstObjectFirstAndSkipInactive) {
    Runtime rt;
    auto* root = GameObject::Create("root");
    root->AddComponent<Tagged>("root");
    auto* a = GameObject::Create("a", root->transform());
    a->AddComponent<Tagged>("a1");
    a->AddComponent<Tagged>("a2");
    auto* a1 = GameObject::Create("a.child", a->transform());
    a1->AddComponent<Tagged>("a.child");
    auto* off = GameObject::Create("off", root->transform());
    off->AddComponent<Tagged>("off");
    GameObject::Create("off.child", off->transform())->AddComponent<Tagged>("off.child");
    auto* b = GameObject::Create("b", root->transform());
    b->AddComponent<Tagged>("b");
    // Only "off" is switched off. "off.child" keeps its own setting but drops out of the default
    // search because its parent is inactive.
    off->SetActive(false);

    EXPECT_EQ(Ids(root->GetComponentsInChildren<Tagged>()),
              (std::vector<std::string>{"root", "a1", "a2", "a.child", "b"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Tagged>(true)),
              (std::vector<std::string>{"root", "a1", "a2", "a.child", "off", "off.child", "b"}));
    // The starting object gets no exception: it holds a Tagged itself, yet being inactive it
    // yields null.
    EXPECT_EQ(off->GetComponentInChildren<Tagged>(), nullptr);
    // The upward search begins at the object itself, so it finds "a.child" and never gets to "a1"
    // on the parent.
    EXPECT_EQ(a1->GetComponentInParent<Tagged>()->id, "a.child");
}

TEST(Query, FindsAcrossTheActiveSceneAndKeptObjects) {
    Runtime rt;
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Tagged>("kept");
    kept->SetTag("Enemy");
    Object::DontDestroyOnLoad(kept);
    auto* off = GameObject::Create("off");
    off->AddComponent<Tagged>("off");
    off->SetTag("Enemy");
    off->SetActive(false);
    auto* on = GameObject::Create("on");
    on->SetTag("Enemy");

    // "off" is inactive and "on" has no Tagged, which leaves the kept object as the one possible
    // answer.
    EXPECT_EQ(Object::FindObjectOfType<Tagged>()->id, "kept");
    // The active scene comes before the kept objects, although "kept" was created first. The
    // inactive "off" is left out despite its tag.
    EXPECT_EQ(rt.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{on, kept}));
    EXPECT_EQ(rt.FindGameObject("off"), nullptr);
    EXPECT_EQ(rt.FindGameObject("on"), on);
}

TEST(Query, RefSeesThroughInterfacesAndNullsOnDestroy) {
    struct IThing {
        virtual ~IThing() = default;
        virtual int Value() = 0;
    };
    struct Thing : Component, IThing {
        int Value() override { return 7; }
    };
    Runtime rt;
    auto* g = GameObject::Create("g");
    // IThing knows nothing of Component, so the Ref has to find the liveness flag through the full
    // object behind the interface.
    Ref<IThing> ref(g->AddComponent<Thing>());
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Value(), 7);
    Object::Destroy(g);
    rt.Frame(0.016f);
    EXPECT_FALSE(ref);
}

TEST(Query, RefToSomethingWithoutALivenessFlagIsRefusedAndReadsNull) {
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Plain : IThing {};
    Plain plain;
    LogCapture log;
    // Neither Plain nor IThing carries a liveness flag, so the Ref could not tell when the target
    // goes. It stays null and logs one error, even though the target is alive.
    Ref<IThing> ref(&plain);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Query, RefConvertedToABaseKeepsTheTargetsLiveness) {
    struct Thing : Component {};
    // The pointer only comes out through get(): a stored raw copy would outlive the target.
    static_assert(!std::is_convertible_v<Ref<Thing>, Thing*>);
    Runtime rt;
    auto* g = GameObject::Create("g");
    Ref<Thing> thing(g->AddComponent<Thing>());
    Ref<Component> asComponent = thing;
    ASSERT_EQ(asComponent.get(), static_cast<Component*>(thing.get()));
    Object::Destroy(g);
    rt.Frame(0.016f);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(asComponent == nullptr);
}

// Records that are not engine objects carry the same flag, so a Ref reads them the same way,
// whether it names the record or an interface the record implements.
TEST(Query, RefToARecordWithALivenessFlagNullsWhenTheRecordGoes) {
    struct IStack {
        virtual ~IStack() = default;
    };
    struct Stack : Liveness, IStack {
        int amount = 3;
    };
    auto stack = std::make_unique<Stack>();
    Ref<Stack> direct(stack.get());
    // The cast leaves the Ref with a bare IStack pointer, yet it must follow the same flag as the
    // direct one.
    Ref<IStack> viaInterface(static_cast<IStack*>(stack.get()));
    ASSERT_EQ(direct->amount, 3);
    ASSERT_TRUE(viaInterface);

    // A copy is another record: it has its own flag, and the first one's going does not end it.
    auto copy = std::make_unique<Stack>(*stack);
    Ref<Stack> toCopy(copy.get());
    stack.reset();
    EXPECT_FALSE(direct);
    EXPECT_FALSE(viaInterface);
    EXPECT_TRUE(toCopy);

    // A new record made where the old one stood is not the old one.
    auto again = std::make_unique<Stack>();
    // The allocator may hand back the address just freed, so a Ref judging by address could come
    // back to life here.
    EXPECT_FALSE(direct);
}
