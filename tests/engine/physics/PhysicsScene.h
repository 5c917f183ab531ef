#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// A runtime with a physics world and builders for the usual test props.
class PhysicsScene : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // trigger logs write here; outlives the runtime's teardown
    engine::Runtime rt;
    // Declared after `rt` because its initialiser uses it; the runtime takes the world over and
    // this is a plain pointer to it.
    engine::PhysicsWorld* world = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());

    // Size is the full edge length: depth 1 at z 5 puts the near face at z 4.5.
    engine::GameObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, int layer = 0,
                            bool trigger = false) {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        auto* b = g->AddComponent<engine::BoxCollider>();
        b->SetSize(size);
        b->SetTrigger(trigger);
        return g;
    }

    engine::GameObject* Ball(const std::string& name, const glm::vec3& pos, float radius, bool body = false) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        if (body) g->AddComponent<engine::Rigidbody>();
        return g;
    }

    // A 40 x 40 floor whose top is y = 0.
    engine::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

// Writes "<object> enter|exit <other object>" for each trigger call it gets.
class TriggerLog : public engine::Component {
public:
    // Must be set before the first trigger call, since Add writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider* other) override { Add("enter", other); }
    void OnTriggerExit(engine::Collider* other) override { Add("exit", other); }

private:
    void Add(const char* what, engine::Collider* other) {
        log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

}  // namespace physics_test
