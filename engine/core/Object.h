#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Liveness.h"

namespace engine {

class GameObject;
class Transform;
class Template;

// Base of everything the runtime owns and can destroy: game objects and components.
// Its liveness flag outlives it, so that references can tell it is gone.
class Object : public Liveness {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::uint64_t instanceId() const { return _instanceId; }

    // Destruction takes effect at the end of the frame (or after `delay` scaled seconds).
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DontDestroyOnLoad(GameObject* obj);

    static GameObject* Instantiate(const Template& original);
    static GameObject* Instantiate(const Template& original, Transform* parent);
    static GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

protected:
    friend class GameObject;
    friend class Runtime;
    using Liveness::MarkDead;

    std::string _name;

private:
    std::uint64_t _instanceId;
};

}  // namespace engine
