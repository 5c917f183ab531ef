#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a curve drives on the object at its path.
enum class AnimatedProperty : std::uint8_t {
    LocalPosition,
    LocalRotation,
    LocalScale,
    ImageColor,        // the colour of the object's Image
    CanvasGroupAlpha,  // the alpha of the object's CanvasGroup
    Active,            // the object's own active flag
};

// Keyframed curves and named events over a length of seconds, shared by every animator that plays
// it. Keys interpolate linearly (flags hold until the next key); time before the first key holds
// the first value, time after the last the last.
class AnimationClip {
public:
    template <class T>
    struct Key {
        float time;
        T value;
    };

    struct Curve {
        std::string path;  // child path from the animator's object, "" for the object itself
        AnimatedProperty property;
        bool euler = false;  // rotation keys in Euler degrees, blended as angles (can turn past 180)
        std::vector<float> times;
        // xyz; rgba; a rotation as a quaternion (x, y, z, w) or Euler degrees in xyz; alpha or flag in x.
        std::vector<glm::vec4> values;
    };

    struct AnimationEvent {
        float time;
        std::string method;  // called on every component of the animator's object that registered it
    };

    class Builder;

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool isLooping() const { return _loop; }
    const std::vector<Curve>& curves() const { return _curves; }
    const std::vector<AnimationEvent>& events() const { return _events; }  // in time order

    // The point in the clip for a state that has played `stateTime` seconds: wrapped in a loop,
    // held at the end otherwise.
    float ClipTime(double stateTime) const;
    // Rotations come out as quaternions (x, y, z, w), whatever their keys were.
    static glm::vec4 Sample(const Curve& curve, float time);

private:
    std::string _name;
    float _length = 0.0f;
    bool _loop = false;
    std::vector<Curve> _curves;
    std::vector<AnimationEvent> _events;
};

// Content writes clips as one expression:
//   AnimationClip::Builder("Walk", 1.0f).Loop().Rotation("ArmL", {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}})
//       .Event(0.4f, "OnAttack").Build()
// Keys are sorted by time; keys or events with a time or value that is not a finite number (or a
// negative time) are dropped with an error, events past the end are moved to the end.
class AnimationClip::Builder {
public:
    Builder(std::string name, float length);

    Builder& Loop(bool loop = true);
    Builder& Position(std::string path, std::vector<Key<glm::vec3>> keys);
    Builder& Rotation(std::string path, std::vector<Key<glm::vec3>> eulerDegrees);
    Builder& RotationQuaternion(std::string path, std::vector<Key<glm::quat>> keys);
    Builder& Scale(std::string path, std::vector<Key<glm::vec3>> keys);
    Builder& Color(std::string path, std::vector<Key<glm::vec4>> keys);
    Builder& Alpha(std::string path, std::vector<Key<float>> keys);
    Builder& Active(std::string path, std::vector<Key<bool>> keys);
    Builder& Event(float time, std::string method);

    std::shared_ptr<const AnimationClip> Build() const;

private:
    void AddCurve(std::string path, AnimatedProperty property, bool euler, std::vector<Key<glm::vec4>> keys);

    AnimationClip _clip;
};

}  // namespace engine
