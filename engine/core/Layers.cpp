/*
 * Layer names are kept per run in the runtime registry, with a constant built-in table read when
 * no run is current. Reads pick a table through Names(), while SetName writes only to the run's
 * own.
 */
#include "engine/core/Layers.h"

#include "engine/core/RuntimeRegistry.h"

namespace engine {
namespace {
// Each run names its own layers: a name given in one run is not there in the next.
struct LayerNames {
    std::array<std::string, Layers::kCount> names = Builtin();

    static std::array<std::string, Layers::kCount> Builtin() {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }
};

const std::array<std::string, Layers::kCount>& Names() {
    static const LayerNames kBuiltin;
    const LayerNames* current = RuntimeRegistry::TryGet<LayerNames>();
    return (current ? *current : kBuiltin).names;
}
}  // namespace

void Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) return;
    if (auto* current = RuntimeRegistry::TryGet<LayerNames>()) current->names[layer] = name;
}

const std::string& Layers::Name(int layer) {
    // Static, so the reference returned for an out-of-range layer stays valid.
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

int Layers::NameToLayer(const std::string& name) {
    const auto& names = Names();
    // The lowest index wins on duplicates. Unnamed slots hold "", so without the empty check ""
    // would return 3.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names[i] == name) return i;
    return -1;
}

}  // namespace engine
