#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionAsset;

// A named set of actions, enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name, std::string id = {});

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset* asset() const { return _asset; }

    InputAction& AddAction(std::string name, InputActionType type, InputControlType controlType,
                           bool initialStateCheck = false, std::string id = {});
    // By name (case-insensitive) or id. Missing: null, or std::invalid_argument naming the
    // action and the map when throwIfNotFound.
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    std::vector<InputAction*> actions() const;
    // Every action's bindings in the order they were added to the map.
    const std::vector<InputBinding>& bindings() const { return _bindings; }

    void Enable();
    void Disable();
    bool enabled() const { return _enabled; }

private:
    friend class InputActionAsset;
    friend class InputAction;
    std::vector<InputBinding> _bindings;
    std::string _name;
    std::string _id;
    InputActionAsset* _asset = nullptr;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
};

}  // namespace engine
