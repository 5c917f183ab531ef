/*
 * Drives scene loading through a runtime and reads the result from a shared journal of callback
 * lines. A load request only queues work; frames then carry it out, one load a frame in the first
 * test. The builder functions registered beforehand fill the new scene, and their objects wake
 * once the builder returns.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

TEST(Scenes, LoadsCompleteLaterInRequestOrderAndKeepPersistentObjects) {
    // Declared before the runtime so that it is destroyed after it, as recorders may still write
    // during shutdown.
    Journal j;
    Runtime rt;
    SceneManager::RegisterScene("A", [&](Scene&) { GameObject::Create("a")->AddComponent<Recorder>(&j, "a"); });
    SceneManager::RegisterScene("B", [&](Scene&) { GameObject::Create("b")->AddComponent<Recorder>(&j, "b"); });
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

    auto kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&j, "kept");
    Object::DontDestroyOnLoad(kept);
    GameObject::Create("doomed")->AddComponent<Recorder>(&j, "doomed");
    j.lines.clear();

    auto opA = SceneManager::LoadSceneAsync("A");
    // Build indices follow registration order, so 1 means "B".
    auto opB = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(opA && opB);
    EXPECT_FALSE(opA->isDone);
    EXPECT_TRUE(j.lines.empty());  // never inside the request

    rt.Frame(0.016f);
    EXPECT_TRUE(opA->isDone);
    EXPECT_FALSE(opB->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    rt.Frame(0.016f);
    EXPECT_TRUE(opB->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    // Each load comes after that frame's Start calls, so "a" starts in the second frame before B
    // replaces it, while "b" has only woken.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"kept.Start", "doomed.Start", "doomed.OnDisable", "doomed.OnDestroy", "a.Awake", "a.OnEnable",
                                                 "a.Start", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->scene(), rt.persistentScene());
}

TEST(Scenes, UnknownSceneIsRefusedWithAnError) {
    Runtime rt;
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Level 99"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.ContainsError("Level 99"));
    EXPECT_FALSE(SceneManager::loadPending());
}

TEST(Scenes, ObjectsCreatedDuringABuildWakeTogetherAfterIt) {
    Journal j;
    Runtime rt;
    Template::Register("T", [&](GameObject& g) { g.AddComponent<Recorder>(&j, "fromTemplate"); });
    SceneManager::RegisterScene("S", [&](Scene&) {
        GameObject::Create("first")->AddComponent<Recorder>(&j, "first");
        // Marks the builder's progress, which shows that no Awake slips in between its steps.
        j.Add("built first");
        Object::Instantiate(Template("T"));
        j.Add("built template");
    });
    SceneManager::LoadSceneAsync("S");
    rt.Frame(0.016f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"built first", "built template", "first.Awake", "first.OnEnable",
                                                 "fromTemplate.Awake", "fromTemplate.OnEnable"}));
}
