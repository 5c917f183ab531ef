#pragma once
// A runtime with a physics world, a floor and zombie stand-ins: an object on the enemy layer with a
// capsule standing on its feet, and its root and its health on the same object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/PointerEventData.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyZombie.h"

namespace defencetest {

constexpr float kDt = 1.0f / 60.0f;

// An on-screen button released on request in the logic step of the next frame; made before the
// component that reads it, it runs first, so the release counts in that frame.
class ButtonPresser : public engine::Component {
public:
    engine::OnScreenButton* button = nullptr;
    bool releaseNext = false;

    static ButtonPresser* Make(const char* name) {
        auto* g = engine::GameObject::Create(std::string("Button ") + name);
        auto* presser = g->AddComponent<ButtonPresser>();
        presser->button = g->AddComponent<engine::OnScreenButton>();
        presser->button->buttonName = name;
        return presser;
    }
    void Update() override {
        if (!releaseNext) return;
        releaseNext = false;
        engine::PointerEventData pointer;
        button->OnPointerDown(pointer);
        button->OnPointerUp(pointer);
    }
};

class DefenceScene : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());

    DefenceScene() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Random::InitState(7);
        CodeBase::Infrastructure::GameLayers::Register();
    }
    ~DefenceScene() override {
        engine::Physics::ResetLayerCollisions();
        CodeBase::Infrastructure::GameStatics::Reset();
    }

    // Its top at y = 0.
    engine::GameObject* Floor() {
        auto* g = engine::GameObject::Create("Floor");
        g->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        return g;
    }

    engine::GameObject* Wall(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        g->transform()->SetPosition(position);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }

    CodeBase::Enemy::EnemyHealth* Zombie(const std::string& name, const glm::vec3& feet, float hitPoints = 1000.0f) {
        auto* g = engine::GameObject::Create(name);
        g->SetTag("Enemy");
        g->SetLayer(CodeBase::Infrastructure::GameLayers::Enemy);
        g->transform()->SetPosition(feet);
        auto* capsule = g->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        auto* health = g->AddComponent<CodeBase::Enemy::EnemyHealth>();
        health->healthAmountMax = hitPoints;
        g->AddComponent<CodeBase::Enemy::EnemyZombie>()->EnemyHealth = health;
        return health;
    }

    // The health on a zombie's root, which is what the tests hold.
    static CodeBase::Enemy::EnemyHealth* HealthOf(const CodeBase::Enemy::EnemyZombie* zombie) {
        return zombie ? zombie->gameObject()->GetComponent<CodeBase::Enemy::EnemyHealth>() : nullptr;
    }

    float Lost(const CodeBase::Enemy::EnemyHealth* health) const {
        return health->GetHealthAmountMax() - health->GetHealthAmount();
    }

    void Frames(int n) { rt.RunFrames(n, kDt); }
};

}  // namespace defencetest
