#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// Every way of removing, for every small count, from outside a raise and from inside a handler.
// The survivors must be exactly the ones not removed, still in subscription order, and a handler
// subscribed afterwards comes after them.
TEST(Events, RemovalLeavesExactlyTheOthersInTheirOrder) {
    enum class Op { Clear, UnsubscribeKey, UnsubscribeId };
    struct Way {
        const char* name;
        Op op;
    };
    const Way ways[] = {
        {"Clear", Op::Clear}, {"Unsubscribe(key)", Op::UnsubscribeKey}, {"Unsubscribe(id)", Op::UnsubscribeId}};
    int keyA = 0, keyB = 0;
    // Mixed keys: A, B and none, so a removal by key must pick some slots out of the middle.
    auto keyOf = [&](int i) -> const void* { return i % 3 == 1 ? &keyB : i % 3 == 2 ? nullptr : &keyA; };
    for (const Way& way : ways)
        for (const bool inHandler : {false, true})
            for (int n = 1; n <= 8; ++n) {
                SCOPED_TRACE(testing::Message()
                             << way.name << (inHandler ? " from inside a handler" : " outside a raise") << ", " << n
                             << " subscribers");
                Event<> e;
                std::vector<int> calls;
                std::vector<Event<>::Id> ids;
                std::vector<int> survivors;
                const int kRemover = -1;
                auto remove = [&] {
                    if (way.op == Op::Clear) e.Clear();
                    if (way.op == Op::UnsubscribeKey) e.Unsubscribe(static_cast<const void*>(&keyA));
                    if (way.op == Op::UnsubscribeId)
                        for (int i = 0; i < n; ++i)
                            if (keyOf(i) == &keyA) e.Unsubscribe(ids[static_cast<std::size_t>(i)]);
                };
                bool removed = false;
                if (inHandler)
                    e.Subscribe([&] {
                        calls.push_back(kRemover);
                        if (!std::exchange(removed, true)) remove();
                    });
                for (int i = 0; i < n; ++i) {
                    ids.push_back(e.Subscribe(keyOf(i), [&calls, i] { calls.push_back(i); }));
                    if (way.op != Op::Clear && keyOf(i) != &keyA) survivors.push_back(i);
                }
                std::vector<int> expected;
                if (inHandler && way.op != Op::Clear) expected.push_back(kRemover);
                expected.insert(expected.end(), survivors.begin(), survivors.end());

                if (inHandler) {
                    e.Raise();
                    std::vector<int> during{kRemover};
                    during.insert(during.end(), survivors.begin(), survivors.end());
                    EXPECT_EQ(calls, during) << "the removed are skipped for the rest of that raise";
                } else {
                    remove();
                }
                EXPECT_EQ(e.SubscriberCount(), static_cast<int>(expected.size()));
                calls.clear();
                e.Raise();
                EXPECT_EQ(calls, expected);

                e.Subscribe([&calls] { calls.push_back(100); });
                calls.clear();
                e.Raise();
                expected.push_back(100);
                EXPECT_EQ(calls, expected);
            }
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
    for (int i = 0; i < 5; ++i)  // several, as a rig and its guns leave them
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
