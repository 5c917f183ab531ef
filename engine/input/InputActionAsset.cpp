/*
 * Builds an asset of action maps from JSON text and answers lookups across those maps. FromJson
 * creates each map, then its actions, then its bindings, since a binding is attached to an action
 * found by name; a fault in the content ends the load with a runtime_error, and the partly built
 * asset is discarded. The asset owns its maps through unique_ptr, and the lookups and lists hand
 * out plain pointers into them. Searches go through the maps in the order they were added, so the
 * first match wins.
 */
#include "engine/input/InputActionAsset.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// The readers below refuse a member of the wrong type, naming it, rather than reading it as absent
// or letting the JSON library's own error (which names nothing) out of FromJson.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    // An absent member and an explicit empty string look the same to callers, which is how a
    // missing "type" becomes Value in ParseType.
    if (it == j.end()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("Input action asset: \"") + key + "\" must be a string");
    return it->get<std::string>();
}

bool Bool(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean())
        throw std::runtime_error(std::string("Input action asset: \"") + key + "\" must be true or false");
    return it->get<bool>();
}

// The member's elements, each an object; none when it is absent.
const json& Objects(const json& j, const char* key) {
    // Static because the function returns a reference, which has to outlive the call when the
    // member is absent.
    static const json kNone = json::array();
    auto it = j.find(key);
    if (it == j.end()) return kNone;
    if (!it->is_array()) throw std::runtime_error(std::string("Input action asset: \"") + key + "\" must be an array");
    for (const auto& e : *it)
        if (!e.is_object())
            throw std::runtime_error(std::string("Input action asset: every element of \"") + key +
                                     "\" must be an object");
    return *it;
}

InputActionType ParseType(const std::string& s, const std::string& action) {
    if (s == "Button") return InputActionType::Button;
    if (s == "Value" || s.empty()) return InputActionType::Value;
    if (s == "PassThrough") return InputActionType::PassThrough;
    throw std::runtime_error("Action \"" + action + "\": unknown type \"" + s + "\"");
}

InputControlType ParseControl(const std::string& s, const std::string& action) {
    if (s.empty() || s == "Any") return InputControlType::Any;
    if (s == "Button" || s == "Key") return InputControlType::Button;
    if (s == "Axis" || s == "Analog") return InputControlType::Axis;
    if (s == "Vector2") return InputControlType::Vector2;
    throw std::runtime_error("Action \"" + action + "\": unknown expectedControlType \"" + s + "\"");
}

// An empty mask field matches anything, so a mask with only a path set compares nothing but the
// path.
bool Matches(const std::string& maskField, const std::string& field) { return maskField.empty() || maskField == field; }

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("Input action asset is not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("Input action asset must be a JSON object");
    auto asset = std::make_unique<InputActionAsset>(Str(doc, "name"));
    // A repeated map or action name is the file's fault here, not a caller's.
    try {
        for (const auto& m : Objects(doc, "maps")) {
            InputActionMap& map = asset->AddActionMap(Str(m, "name"), Str(m, "id"));
            // Actions come before bindings whatever order the two arrays have in the file, because
            // each binding below must find its action already in the map.
            for (const auto& a : Objects(m, "actions")) {
                const std::string name = Str(a, "name");
                if (name.empty()) throw std::runtime_error("Map \"" + map.name() + "\": an action has no name");
                map.AddAction(name, ParseType(Str(a, "type"), name), ParseControl(Str(a, "expectedControlType"), name),
                              Bool(a, "initialStateCheck"), Str(a, "id"));
            }
            for (const auto& b : Objects(m, "bindings")) {
                InputBinding binding;
                binding.name = Str(b, "name");
                binding.id = Str(b, "id");
                binding.path = Str(b, "path");
                binding.interactions = Str(b, "interactions");
                binding.processors = Str(b, "processors");
                binding.groups = Str(b, "groups");
                binding.action = Str(b, "action");
                binding.isComposite = Bool(b, "isComposite");
                binding.isPartOfComposite = Bool(b, "isPartOfComposite");
                // Bindings reach their action in file order, which keeps composite parts behind
                // their head. Bindings of other actions in between do no harm, as each action has
                // its own list.
                InputAction* action = map.FindAction(binding.action);
                if (!action)
                    throw std::runtime_error("Map \"" + map.name() + "\": binding \"" + binding.path +
                                             "\" names missing action \"" + binding.action + "\"");
                action->AddBinding(binding);
            }
        }
    } catch (const std::invalid_argument& e) {
        // Gives a duplicate name the same exception type as other content faults. The
        // runtime_errors thrown inside the try are not caught here and keep their own message.
        throw std::runtime_error(std::string("Input action asset: ") + e.what());
    }
    for (const auto& s : Objects(doc, "controlSchemes"))
        asset->_controlSchemes.push_back({Str(s, "name"), Str(s, "bindingGroup")});
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFromFile(const std::string& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open input action asset \"" + path + "\"");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJson(ss.str());
}

InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    // The lookup also compares ids, so a name equal to an existing map's id is refused too. The
    // throw comes before anything is added, leaving the asset unchanged.
    if (FindActionMap(name)) throw std::invalid_argument("Action map \"" + name + "\" already exists in asset \"" + _name + "\"");
    // Each map is a separate heap object, so references returned earlier stay valid when the
    // vector grows.
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id)));
    _maps.back()->_asset = this;
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId, bool throwIfNotFound) const {
    // Maps without an id are matched by name alone; otherwise an empty search string would find
    // the first of them.
    for (auto& m : _maps)
        if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action map \"" + nameOrId + "\" in input action asset \"" + _name + "\"");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    // Splits at the first slash: "Player/Move" looks for Move in the map Player, and "A/B/C" looks
    // for "B/C" in A. The flag is passed to both lookups, so a missing map is reported as such.
    const auto slash = nameOrId.find('/');
    if (slash != std::string::npos) {
        const std::string mapName = nameOrId.substr(0, slash);
        const std::string actionName = nameOrId.substr(slash + 1);
        InputActionMap* map = FindActionMap(mapName, throwIfNotFound);
        return map ? map->FindAction(actionName, throwIfNotFound) : nullptr;
    }
    // Without a map name a miss in one map must not throw, so the flag is left out here and
    // honoured only after the last map.
    for (auto& m : _maps)
        if (InputAction* a = m->FindAction(nameOrId)) return a;
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action \"" + nameOrId + "\" in input action asset \"" + _name + "\"");
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    // Counts across all maps without restarting: if the first map has 3 bindings, the second
    // binding of the next map has index 4. That is also its position in the list bindings()
    // returns.
    int index = 0;
    action = nullptr;
    for (auto& m : _maps)
        for (const auto& b : m->bindings()) {
            if (Matches(mask.name, b.name) && Matches(mask.id, b.id) && Matches(mask.path, b.path) &&
                Matches(mask.groups, b.groups) && Matches(mask.action, b.action)) {
                action = m->FindAction(b.action);
                return index;
            }
            ++index;
        }
    return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    for (auto& m : _maps)
        for (InputAction* a : m->actions())
            if (a == action) return true;
    return false;
}

std::vector<InputActionMap*> InputActionAsset::actionMaps() const {
    std::vector<InputActionMap*> out;
    // The asset keeps ownership; these pointers are valid only as long as it lives.
    for (auto& m : _maps) out.push_back(m.get());
    return out;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (auto& m : _maps)
        for (InputAction* a : m->actions()) out.push_back(a);
    return out;
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    // Returns copies, so editing them does not change the maps or what the actions evaluate.
    for (auto& m : _maps) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
    return out;
}

void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

bool InputActionAsset::enabled() const {
    // One enabled map is enough, so true does not mean that all are on. An asset without maps
    // reports false.
    for (auto& m : _maps)
        if (m->enabled()) return true;
    return false;
}

}  // namespace engine
