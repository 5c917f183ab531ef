/*
 * Checks how a container stores pointers by contract type and finds them again. A lookup tries the
 * container's own bindings and then climbs through its parents. Single bindings guard a type
 * within one container, and refused or failed calls report through the log, where a capture counts
 * them. The last test uses the process-wide project container, so its fixture resets that
 * container afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"

using namespace engine;
using namespace engine::di;

namespace {

struct IWallet {
    virtual ~IWallet() = default;
    virtual int Gold() const = 0;
};
struct Wallet : IWallet {
    explicit Wallet(int gold) : gold(gold) {}
    int Gold() const override { return gold; }
    int gold;
};
struct Tracked {
    explicit Tracked(bool* gone) : gone(gone) {}
    // Reports the destruction through a flag owned by the test, which must outlive the object.
    ~Tracked() { *gone = true; }
    bool* gone;
};

class ProjectContainerTest : public ::testing::Test {
protected:
    // Without the reset, bindings to a test's local variables would stay in the shared container
    // after the test.
    void TearDown() override { Container::ResetProject(); }
};

}  // namespace

TEST(Container, OwnBindingsComeBeforeTheParentsThenTheParentIsAsked) {
    auto project = std::make_shared<Container>();
    Wallet global(1), level(2);
    int input = 7;
    project->Bind<IWallet>(&global).AsSingle();
    project->Bind<int>(&input);
    Container child(project);
    child.Bind<IWallet>(&level).AsSingle();

    // The child's wallet holds 2 and hides the project's 1, but the project's own answer is
    // unchanged.
    EXPECT_EQ(child.Resolve<IWallet>()->Gold(), 2);
    EXPECT_EQ(project->Resolve<IWallet>()->Gold(), 1);
    EXPECT_EQ(child.Resolve<int>(), &input);
    EXPECT_TRUE(child.HasBinding<int>());
    EXPECT_FALSE(child.HasBinding<int>(/*includeParents=*/false));

    // Three levels deep still reaches the top.
    Container grandchild(std::make_shared<Container>(project));
    // The container in between has no bindings, so the lookup passes through it to the project's
    // wallet of 1.
    EXPECT_EQ(grandchild.Resolve<IWallet>()->Gold(), 1);
}

TEST(Container, BindingIsByTheContractTypeGiven) {
    Container c;
    Wallet w(5);
    c.Bind<IWallet>(&w);
    LogCapture log;
    EXPECT_EQ(c.Resolve<IWallet>(), &w);
    // The lookup key is the type named in Bind, not the class of the object behind the pointer.
    EXPECT_EQ(c.Resolve<Wallet>(), nullptr);  // not bound under its own class
    EXPECT_TRUE(log.ContainsError("Wallet"));
}

TEST(Container, AFailedResolveLogsTheTypeAndGivesNull) {
    Container c(std::make_shared<Container>());
    LogCapture log;
    EXPECT_EQ(c.Resolve<IWallet>(), nullptr);
    // The search covers the container and its parent, yet it logs one error, not one for each
    // level.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("IWallet"));
    EXPECT_EQ(c.TryResolve<IWallet>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);  // TryResolve is quiet
}

TEST(Container, SingleBindingsAreExclusive) {
    Wallet a(1), b(2), c(3);
    {
        // A second binding of a single type is refused.
        Container box;
        box.Bind<IWallet>(&a).AsSingle();
        LogCapture log;
        box.Bind<IWallet>(&b).AsSingle();
        box.Bind<IWallet>(&c);
        // One error for each refused call; AsSingle chained to an already refused Bind adds none.
        EXPECT_EQ(log.ErrorCount(), 2);
        EXPECT_TRUE(log.ContainsError("IWallet"));
        EXPECT_EQ(box.Resolve<IWallet>(), &a);
    }
    {
        // Marking single when another binding exists drops the new one.
        Container box;
        box.Bind<IWallet>(&a);
        LogCapture log;
        // Bind alone would accept b as a plain second binding. AsSingle then finds a already there
        // and takes b out again.
        box.Bind<IWallet>(&b).AsSingle();
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(box.Resolve<IWallet>(), &a);
    }
    {
        // Plain bindings may repeat; the latest wins. A single one in the parent does not stop a child.
        auto parent = std::make_shared<Container>();
        parent->Bind<IWallet>(&a).AsSingle();
        Container box(parent);
        LogCapture log;
        box.Bind<IWallet>(&b);
        box.Bind<IWallet>(&c);
        EXPECT_EQ(log.ErrorCount(), 0);
        EXPECT_EQ(box.Resolve<IWallet>(), &c);
    }
}

TEST(Container, SharedInstancesAreKeptAliveRawOnesAreNot) {
    bool sharedGone = false, rawGone = false;
    auto raw = std::make_unique<Tracked>(&rawGone);
    {
        Container c;
        // The container holds the last reference, so the object dies with it at the end of the
        // block.
        c.Bind<Tracked>(std::make_shared<Tracked>(&sharedGone));
        EXPECT_FALSE(sharedGone);
        Container other;
        other.Bind<Tracked>(raw.get());
    }
    EXPECT_TRUE(sharedGone);
    EXPECT_FALSE(rawGone);
}

TEST(Container, NullIsNotBound) {
    Container c;
    LogCapture log;
    // The refused Bind still returns something on which AsSingle can be called.
    c.Bind<IWallet>(static_cast<IWallet*>(nullptr)).AsSingle();
    EXPECT_TRUE(log.ContainsError("IWallet"));
    EXPECT_FALSE(c.HasBinding<IWallet>());
}

TEST_F(ProjectContainerTest, IsMadeOnceAndCanBeReset) {
    Container& first = Container::Project();
    EXPECT_EQ(&first, &Container::Project());
    EXPECT_EQ(Container::ProjectShared().get(), &first);
    int x = 0;
    first.Bind<int>(&x);
    Container::ResetProject();
    // The project container is fetched again here because the earlier reference belongs to the one
    // that was reset.
    EXPECT_FALSE(Container::Project().HasBinding<int>());
}
