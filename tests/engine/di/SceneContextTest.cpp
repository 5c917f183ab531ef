/*
 * Checks how a scene context wires up a level. Its run makes a container below the project's, lets
 * the installers bind into it, then injects the scene's components from it. Installing must come
 * first, because injection resolves what the installers bound. A run happens by an explicit call
 * or, with autoRun set, at Awake, and a context runs once. The consumers and the installer count
 * their calls, so a repeated or missed step shows up in the counters.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/di/SceneContext.h"

using namespace engine;
using namespace engine::di;

namespace {

struct IWallet {
    virtual ~IWallet() = default;
    virtual int Gold() const = 0;
};
// Being both a component and an IWallet lets the installer find it in the scene and bind it under
// the interface.
struct Wallet : Component, IWallet {
    int gold = 0;
    int Gold() const override { return gold; }
};
struct GlobalService {
    int id = 42;
};

class LevelInstaller : public MonoInstaller {
public:
    void InstallBindings(Container& c) override {
        ++installs;
        // The search returns a Wallet pointer, which converts to its IWallet part for the binding.
        // With no wallet in the scene it binds null, which the container refuses with an error.
        c.Bind<IWallet>(Object::FindObjectOfType<Wallet>()).AsSingle();
    }
    int installs = 0;
};

// Takes its collaborators the way the game's injected components do.
class Consumer : public Component, public IInjectable {
public:
    void Inject(Container& c) override {
        ++injects;
        // Comes from the level's container, while the service below is found only by climbing to
        // the project's.
        wallet = c.Resolve<IWallet>();
        service = c.Resolve<GlobalService>();
        // Leaves one log line for each injection, so a test can count them across all consumers.
        Log::Info("Inject");
    }
    int injects = 0;
    IWallet* wallet = nullptr;
    GlobalService* service = nullptr;
};

class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override { Container::Project().Bind<GlobalService>(&_service).AsSingle(); }
    // Runs before the fixture's members are destroyed, so the project container doesn't keep a
    // pointer to the dead service.
    void TearDown() override { Container::ResetProject(); }

    Runtime _rt;
    GlobalService _service;
};

}  // namespace

TEST_F(SceneContextTest, RunInstallsThenInjectsTheScenesComponentsOnce) {
    auto* walletObj = GameObject::Create("Wallet");
    auto* wallet = walletObj->AddComponent<Wallet>();
    wallet->gold = 9;
    // A global wallet that the level's own must hide.
    Wallet globalWallet;
    Container::Project().Bind<IWallet>(static_cast<IWallet*>(&globalWallet));

    auto* ctxObj = GameObject::Create("Context");
    auto* ctx = ctxObj->AddComponent<SceneContext>();
    auto* installer = GameObject::Create("Installer")->AddComponent<LevelInstaller>();
    // The installer sits on another object, so it has to be added by hand.
    ctx->AddInstaller(installer);

    auto* top = GameObject::Create("Gun")->AddComponent<Consumer>();
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Lies below an inactive object and so is inactive itself; injection must still reach it.
    auto* nested = GameObject::Create("Nested", hidden->transform())->AddComponent<Consumer>();

    _rt.RunFrames(2);
    EXPECT_FALSE(ctx->hasRun());  // not by itself
    EXPECT_EQ(top->injects, 0);

    LogCapture log;
    ASSERT_TRUE(ctx->Run());
    EXPECT_TRUE(ctx->hasRun());
    EXPECT_EQ(installer->installs, 1);
    // The installer and the context share one container, so later lookups through either see the
    // same bindings.
    EXPECT_EQ(installer->GetContainer(), ctx->container());
    EXPECT_EQ(ctx->container()->parent(), &Container::Project());
    for (Consumer* c : {top, nested}) {
        EXPECT_EQ(c->injects, 1);
        EXPECT_EQ(c->wallet, static_cast<IWallet*>(wallet));  // the scene's, not the global one
        EXPECT_EQ(c->service, &_service);
    }
    EXPECT_EQ(log.Count("Inject"), 2);

    // A second run is refused and changes nothing.
    EXPECT_FALSE(ctx->Run());
    EXPECT_TRUE(log.ContainsError("already run"));
    EXPECT_EQ(installer->installs, 1);
    EXPECT_EQ(top->injects, 1);
    EXPECT_EQ(log.Count("Inject"), 2);
}

TEST_F(SceneContextTest, ObjectsKeptAcrossLoadsAreNotTheScenes) {
    auto* kept = GameObject::Create("Kept");
    auto* keptConsumer = kept->AddComponent<Consumer>();
    // Takes the object out of the active scene, which is the scene whose components get injected.
    Object::DontDestroyOnLoad(kept);
    auto* local = GameObject::Create("Local")->AddComponent<Consumer>();
    auto* ctx = GameObject::Create("Context")->AddComponent<SceneContext>();
    LogCapture log;  // the consumers find no wallet here
    ctx->Run();
    EXPECT_EQ(local->injects, 1);
    EXPECT_EQ(keptConsumer->injects, 0);
}

TEST_F(SceneContextTest, AutoRunRunsAtAwakeWithTheInstallersOnItsObject) {
    GameObject::Create("Wallet")->AddComponent<Wallet>()->gold = 3;
    auto* consumer = GameObject::Create("Consumer")->AddComponent<Consumer>();

    // Built inactive so autoRun can be set before Awake, as a template would.
    auto* ctxObj = GameObject::Create("Context");
    ctxObj->SetActive(false);
    // No AddInstaller call follows: the context picks up installers on its own object.
    auto* installer = ctxObj->AddComponent<LevelInstaller>();
    auto* ctx = ctxObj->AddComponent<SceneContext>();
    ctx->autoRun = true;
    EXPECT_FALSE(ctx->hasRun());
    // Awake runs inside this call, so the whole run is done before the next line and no frame is
    // needed.
    ctxObj->SetActive(true);

    EXPECT_TRUE(ctx->hasRun());
    EXPECT_EQ(installer->installs, 1);
    EXPECT_EQ(consumer->injects, 1);
    ASSERT_NE(consumer->wallet, nullptr);
    EXPECT_EQ(consumer->wallet->Gold(), 3);

    LogCapture log;
    // A manual call after the automatic run counts as a second run and is refused.
    EXPECT_FALSE(ctx->Run());
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SceneContextTest, EachContextHasItsOwnChildContainer) {
    auto* a = GameObject::Create("A")->AddComponent<SceneContext>();
    auto* b = GameObject::Create("B")->AddComponent<SceneContext>();
    a->Run();
    b->Run();
    int x = 1;
    // Bound after the run, straight into one context's container. The other must not see it,
    // though both still reach the project's service.
    a->container()->Bind<int>(&x);
    EXPECT_EQ(a->container()->TryResolve<int>(), &x);
    EXPECT_EQ(b->container()->TryResolve<int>(), nullptr);
    EXPECT_EQ(b->container()->Resolve<GlobalService>(), &_service);
}
