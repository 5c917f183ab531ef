#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace CodeBase::Data {

// Each enumeration that authored data names specialises this with `entries`, an array of
// {value, name} pairs, so data files may write the member's name instead of its number.
template <class E>
struct EnumNames;

template <class E>
std::string NameOf(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace CodeBase::Data
