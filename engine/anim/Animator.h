#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorSystem;
class CanvasGroup;
class Image;

enum class AnimatorUpdateMode : std::uint8_t {
    Normal,        // scaled game time: a time scale of 0 freezes it
    UnscaledTime,  // real time, for UI effects that play while the game is paused
};

// Plays a controller on its object, stepped once a frame by the AnimatorSystem after LateUpdate:
// it advances the states, takes at most one transition, writes the pose, switches the active
// flags its curves drive and then calls the clip events it passed (events of the state being left
// included), each once, in time order. An event stops the rest of the step's events if it destroys
// the animator or stops it running.
//
// A clip writes only what its curves drive; a cross-fade blends the two states linearly, and a
// value only one of them drives is blended with the value it had when the fade began. Flags
// switch halfway. Transitions are not checked while a cross-fade runs.
//
// Disabling the component pauses it where it is and enabling it again resumes. Deactivating its
// object resets it, as an engine animator does: it starts over in the default state with every
// parameter at its default. Parameters written while the object is away are kept for its return.
//
// Curve targets are looked up by path once and again only when objects or components are added
// to or removed from the hierarchy under the animator; after renaming objects, call Rebind.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;  // playback speed; 0 (or anything not a finite positive number) freezes it
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    ~Animator() override;

    // An unknown name, or one of another type, logs one error per name and changes nothing.
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);  // a value that is not finite is refused
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;  // a trigger reads as whether it is set
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Only layer 0 exists. During a cross-fade the current state is the one being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Cuts to a state at a normalised time; its events from that time on fire at the next step.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    void Rebind() { _targetsValid = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playing {
        int state = -1;
        double time = 0.0;   // seconds of clip time since the state was entered
        bool fresh = false;  // entered without a step: events at its start time are still due
    };
    struct Target {
        Ref<Object> alive;  // the object or component written to; null once it is destroyed
        GameObject* object = nullptr;
        Image* image = nullptr;
        CanvasGroup* group = nullptr;
        bool found = false;
    };
    struct FlagWrite {
        Ref<GameObject> object;
        bool active;
    };

    void Step(float dt);
    bool Sync();  // false without a controller or states
    void BindTargets();
    void Advance(Playing& p, double dt);
    void CollectEvents(const AnimationClip& clip, double from, double to, bool fromInclusive);
    void CollectStartEvents(int state);
    void TryTransition(double prevNormalized);
    bool Ready(const AnimatorController::Transition& t, double prevNormalized) const;
    void Take(const AnimatorController::Transition& t);
    void ApplyPose();
    void Write(int binding, const glm::vec4& value);
    glm::vec4 Read(int binding) const;
    void FinishStep();  // active flags, then events: the calls that may run any code
    static double Normalized(const AnimatorController& c, const Playing& p);
    static AnimatorStateInfo Info(const AnimatorController& c, const Playing& p);
    // Finds a parameter of the type (a trigger also passes for a bool when `triggerAsBool`),
    // logging once per name when there is none.
    bool Usable(const std::string& name, AnimatorParameterType type, bool triggerAsBool, int& index) const;
    AnimatorController::Value* Writable(const std::string& name, AnimatorParameterType type);
    const AnimatorController::Value* Readable(const std::string& name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> _bound;  // the controller the values below belong to
    std::vector<AnimatorController::Value> _params;
    Playing _current, _next;
    bool _fading = false;
    double _fadeElapsed = 0.0;
    double _fadeDuration = 0.0;
    std::vector<glm::vec4> _fadeFrom;  // every binding's value when the fade began
    std::vector<glm::vec4> _blendOut, _blendIn;
    std::vector<std::uint8_t> _blendMask;

    std::vector<Target> _targets;
    std::uint32_t _boundVersion = 0;
    bool _targetsValid = false;

    std::vector<const std::string*> _events;  // methods due this step, in order
    std::vector<FlagWrite> _flagWrites;
    AnimatorSystem* _system = nullptr;
    int _slot = -1;
    int _steppedFrame = -1;
    mutable bool _reportedNoController = false;
};

}  // namespace engine
