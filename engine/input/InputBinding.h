#pragma once
#include <string>

namespace engine {

// One binding as the action asset stores it. `path` is a control path ("<Keyboard>/w",
// "<Mouse>/delta/x", "<Mouse>/leftButton") or, on a composite's head, the composite's kind
// ("2DVector", "1DAxis"); the parts that follow a head carry isPartOfComposite and a `name` naming
// the part ("up", "down", "left", "right"; "negative", "positive").
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
};

}  // namespace engine
