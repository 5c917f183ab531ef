#pragma once
#include <charconv>
#include <string>

namespace CodeBase::UI {

// The shortest text that reads back as the same float: 5 gives "5", 2.5 gives "2.5".
inline std::string FloatText(float value) {
    char buffer[48];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace CodeBase::UI
