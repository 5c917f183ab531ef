#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"

namespace engine {

// Action maps loaded from JSON, in the layout common action assets use:
//
//   { "name": "PlayerNewInput",
//     "maps": [ { "name": "Player", "id": "...",
//                 "actions": [ { "name": "Move", "type": "PassThrough", "id": "...",
//                                "expectedControlType": "Vector2", "processors": "",
//                                "interactions": "", "initialStateCheck": true } ],
//                 "bindings": [ { "name": "2D Vector", "id": "...", "path": "2DVector",
//                                 "interactions": "", "processors": "", "groups": "",
//                                 "action": "Move", "isComposite": true,
//                                 "isPartOfComposite": false },
//                               { "name": "up", "path": "<Keyboard>/w", "action": "Move",
//                                 "isPartOfComposite": true }, ... ] } ],
//     "controlSchemes": [] }
//
// type: "Button" | "Value" | "PassThrough"; expectedControlType: "Button" | "Axis" | "Vector2"
// (or empty). Control paths: "<Keyboard>/<key>" (key names as KeyCodeFromName), "<Mouse>/leftButton",
// "rightButton", "middleButton", "delta", "delta/x", "delta/y", "position", "scroll", "scroll/y".
// Composites: "2DVector" (parts up/down/left/right; opposites cancel, diagonals normalised) and
// "1DAxis" (parts negative/positive). An unknown control path is logged as a warning and reads 0.
class InputActionAsset {
public:
    // Throws std::runtime_error (with the reason) on malformed JSON, an unknown action type or a
    // binding that names a missing action.
    static std::unique_ptr<InputActionAsset> FromJson(const std::string& json);
    static std::unique_ptr<InputActionAsset> LoadFromFile(const std::string& path);

    InputActionAsset() = default;
    explicit InputActionAsset(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    InputActionMap& AddActionMap(std::string name, std::string id = {});
    // Missing names: null, or std::invalid_argument naming what is missing when throwIfNotFound.
    InputActionMap* FindActionMap(const std::string& nameOrId, bool throwIfNotFound = false) const;
    // "Action" (first map that has it), "Map/Action" or an action id.
    InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    // Index (over bindings()) of the first binding whose non-empty fields equal the mask's, or -1.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    bool Contains(const InputAction* action) const;

    std::vector<InputActionMap*> actionMaps() const;
    std::vector<InputAction*> actions() const;  // every map's, in order
    std::vector<InputBinding> bindings() const;
    const std::vector<InputControlScheme>& controlSchemes() const { return _controlSchemes; }

    // Kept for callers that filter bindings or devices; evaluation does not use them.
    std::optional<InputBinding> bindingMask;
    std::optional<std::vector<std::string>> devices;

    void Enable();
    void Disable();
    bool enabled() const;

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _controlSchemes;
};

}  // namespace engine
