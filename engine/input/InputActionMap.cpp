/*
 * Implements a map that owns its actions through unique_ptr, so pointers and references it hands
 * out stay valid while the vector grows. Lookups scan in insertion order and the first match wins.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {
namespace {
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, InputControlType controlType,
                                       bool initialStateCheck, std::string id) {
    // The lookup compares ids as well as names, so a name that equals an existing action's id is
    // refused too.
    if (FindAction(name)) throw std::invalid_argument("Action \"" + name + "\" already exists in map \"" + _name + "\"");
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type, controlType, initialStateCheck, std::move(id)));
    _actions.back()->_map = this;
    // Enable reaches just the actions present when it is called, so one added to an enabled map is
    // switched on here.
    if (_enabled) _actions.back()->Enable();
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    // Names ignore case but ids must match exactly. Empty ids are skipped, so an empty query
    // cannot match an action merely because it has no id.
    for (auto& a : _actions)
        if (EqualNoCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action \"" + nameOrId + "\" in action map \"" + _name + "\"");
    return nullptr;
}

std::vector<InputAction*> InputActionMap::actions() const {
    std::vector<InputAction*> out;
    for (auto& a : _actions) out.push_back(a.get());
    return out;
}

void InputActionMap::Enable() {
    _enabled = true;
    for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    _enabled = false;
    for (auto& a : _actions) a->Disable();
}

}  // namespace engine
