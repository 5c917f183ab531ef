#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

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

// Reads a member name or its number. An unknown name is a data error, reported like any other
// malformed field.
template <class E, class Json>
void ReadEnum(const Json& j, E& out) {
    if (j.is_string()) {
        auto name = j.template get<std::string>();
        auto parsed = ParseEnum<E>(name);
        if (!parsed)
            throw nlohmann::json::type_error::create(302, "unknown enumeration member \"" + name + "\"", &j);
        out = *parsed;
        return;
    }
    out = static_cast<E>(j.template get<int>());
}

}  // namespace CodeBase::Data
