/*
 * Keeps a flat list of running animators and advances each by one time step per frame. An animator
 * carries a pointer back to the system and its own index in the list, so it can be removed without
 * a search. While LateStep walks the list, removal only leaves a null in place, and Compact closes
 * the gaps after the walk.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    // Animators that woke before the system existed join it now.
    if (Runtime* rt = Runtime::TryCurrent())
        for (Animator* a : rt->FindObjectsOfType<Animator>())
            if (a->isActiveAndEnabled() && !a->_system) Register(a);
}

AnimatorSystem::~AnimatorSystem() {
    // Animators hold a raw pointer back here, so it is cleared before the list goes.
    for (Animator* a : _animators) {
        if (!a) continue;
        a->_system = nullptr;
        a->_slot = -1;
    }
}

AnimatorSystem* AnimatorSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<AnimatorSystem>() : nullptr;
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Register(Animator* a) {
    if (a->_system) return;
    a->_system = this;
    a->_slot = static_cast<int>(_animators.size());
    _animators.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    const int slot = a->_slot;
    a->_system = nullptr;
    a->_slot = -1;
    if (slot < 0 || slot >= static_cast<int>(_animators.size()) || _animators[slot] != a) return;
    // Moving entries now could put an unstepped animator behind the loop's index, so the slot is
    // just emptied.
    if (_stepping) {
        _animators[slot] = nullptr;
        _holes = true;
        return;
    }
    // Order does not matter outside a step: the last animator fills the gap and takes over its
    // index.
    _animators[slot] = _animators.back();
    _animators[slot]->_slot = slot;
    _animators.pop_back();
}

void AnimatorSystem::Compact() {
    std::erase(_animators, nullptr);
    for (std::size_t i = 0; i < _animators.size(); ++i) _animators[i]->_slot = static_cast<int>(i);
    _holes = false;
}

void AnimatorSystem::LateStep(float dt) {
    _stepping = true;
    // By index: events may enable animators (appended, stepped this frame) or disable them.
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        Animator* a = _animators[i];
        if (!a || a->_steppedFrame == Time::frameCount) continue;  // left, or left and came back
        // Marked before Step, so an animator that its own events disable and enable again is not
        // stepped twice.
        a->_steppedFrame = Time::frameCount;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : dt);
    }
    _stepping = false;
    if (_holes) Compact();
}

}  // namespace engine
