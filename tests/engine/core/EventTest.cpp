#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

TEST(Events, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    Event<> none;
    none.Raise();  // nobody listening is fine
}

TEST(Events, ChangingSubscriptionsWhileRaisedIsSafe) {
    Event<> e;
    std::vector<std::string> calls;
    int keyA = 0, keyB = 0;
    e.Subscribe(&keyA, [&] {
        calls.push_back("a");
        e.Unsubscribe(&keyB);  // removed mid-raise: not called
        e.Subscribe([&] { calls.push_back("late"); });  // added mid-raise: from the next raise
        e.Unsubscribe(&keyA);  // removing yourself is fine too
    });
    e.Subscribe(&keyB, [&] { calls.push_back("b"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(e.SubscriberCount(), 1);
}

TEST(Events, ADestroyedOwnerIsNeverCalled) {
    static Event<> staticEvent;  // outlives the scene, like the game's static events
    int calls = 0;
    {
        Runtime rt;
        auto* g = GameObject::Create("listener");
        struct Listener : Component {};
        auto* l = g->AddComponent<Listener>();
        staticEvent.Subscribe(l, [&] { ++calls; });
        staticEvent.Raise();
        Object::Destroy(g);
        rt.Frame(0.016f);
        staticEvent.Raise();
    }
    staticEvent.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(staticEvent.HasSubscribers());
}

namespace {
struct Gun {
    static inline StaticEvent<int> OnShoot;  // declared the way the game's static events are
};
}  // namespace

TEST(StaticEvents, ClearAllDropsEveryStaticEventsSubscribersAndNoOthers) {
    static StaticEvent<> onReload;
    Event<> plain;
    std::vector<std::string> calls;
    {
        StaticEvent<> shortLived;  // leaves the list when it goes: clearing after it is safe
        shortLived.Subscribe([&] { calls.push_back("short"); });
    }
    Gun::OnShoot.Subscribe([&](int n) { calls.push_back("shot " + std::to_string(n)); });
    onReload.Subscribe([&] { calls.push_back("reload"); });
    plain.Subscribe([&] { calls.push_back("plain"); });

    StaticEvents::ClearAll();
    Gun::OnShoot.Raise(1);
    onReload.Raise();
    plain.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
    EXPECT_FALSE(Gun::OnShoot.HasSubscribers());

    // Mid-raise, like any unsubscribe: the rest of this raise is skipped.
    Gun::OnShoot.Subscribe([&](int) {
        calls.push_back("first");
        StaticEvents::ClearAll();
    });
    Gun::OnShoot.Subscribe([&](int) { calls.push_back("second"); });
    Gun::OnShoot.Raise(2);
    Gun::OnShoot.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "first"}));
}
