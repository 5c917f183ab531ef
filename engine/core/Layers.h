#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// 32 named layers; the game names the ones it uses at start-up, in the running runtime (with none
// running, a name is not kept and only the built-in names are read).
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, const std::string& name);
    static const std::string& Name(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
};

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t v) : value(v) {}
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    // `layer` must be 0 to 31, since shifting by a negative count or by 32 and more is undefined.
    // Of(5) is 0x20.
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }
    // The range test comes first and guards the shift; a layer outside 0 to 31 is in no mask, not
    // even All().
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
