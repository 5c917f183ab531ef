#pragma once
// A runtime with an animator system, objects with animators, and a component that records the
// animation events it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"

namespace animtest {

inline constexpr float kDt = 0.125f;  // exact in binary, so clip times land on keys and events

using engine::AnimationClip;
using engine::AnimatorController;

// Writes "<id>:<method>@<frame>" for each registered method it is called with; `then` runs after.
class EventSink : public engine::Component {
public:
    EventSink(std::vector<std::string>* out, std::string id, std::vector<std::string> methods)
        : _out(out), _id(std::move(id)), _methods(std::move(methods)) {
        for (const std::string& m : _methods)
            RegisterMethod(m, [this, m] {
                _out->push_back(_id + ":" + m + "@" + std::to_string(engine::Time::frameCount));
                if (!then) return;
                auto fn = then;  // the handler may destroy this sink
                fn(m);
            });
    }
    std::function<void(const std::string&)> then;

private:
    std::vector<std::string>* _out;
    std::string _id;
    std::vector<std::string> _methods;
};

class AnimWorld : public ::testing::Test {
protected:
    AnimWorld() { engine::Log::SetConsoleEnabled(false); }
    ~AnimWorld() override { engine::Log::SetConsoleEnabled(true); }

    engine::Animator* MakeAnimator(std::shared_ptr<const AnimatorController> c,
                                   const std::string& name = "actor", engine::Transform* parent = nullptr) {
        auto* g = engine::GameObject::Create(name, parent);
        auto* a = g->AddComponent<engine::Animator>();
        a->controller = std::move(c);
        return a;
    }
    static engine::GameObject* Child(engine::Component* of, const std::string& name) {
        return engine::GameObject::Create(name, of->transform());
    }
    void Frames(int n, float dt = kDt) { rt.RunFrames(n, dt); }

    static std::string State(const engine::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
    static float Normalized(const engine::Animator* a) {
        return a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }

    // A clip of `length` seconds moving `path` along x from 0 to `to`.
    static std::shared_ptr<const AnimationClip> Slide(const std::string& name, float length, float to,
                                                      bool loop = false, const std::string& path = "") {
        auto b = AnimationClip::Builder(name, length).Position(path, {{0, {0, 0, 0}}, {length, {to, 0, 0}}});
        if (loop) b.Loop();
        return b.Build();
    }
    // Holds `path` at x = `x`.
    static std::shared_ptr<const AnimationClip> Hold(const std::string& name, float x,
                                                     const std::string& path = "") {
        return AnimationClip::Builder(name, 1.0f).Loop().Position(path, {{0, {x, 0, 0}}}).Build();
    }

    engine::Runtime rt;
    engine::AnimatorSystem* system = rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
};

}  // namespace animtest
