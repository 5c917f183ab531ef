/*
 * Keeps the layer names in one function-local table, built on first use, which SetName writes and
 * both lookups read.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = name;
}

const std::string& Layers::Name(int layer) {
    // Out-of-range indexes share this static, so the returned reference stays valid.
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

int Layers::NameToLayer(const std::string& name) {
    // A duplicated name gives its lowest index; an empty name gives -1 instead of matching an
    // unnamed slot.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

}  // namespace engine
