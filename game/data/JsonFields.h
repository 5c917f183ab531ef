#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/EnumNames.h"
#include "game/data/RecordError.h"

namespace CodeBase::Data {

// Checked reads of a record's members from JSON. A member must be present (unless an
// AbsentMembers is open) and its value must fit the field's type as it is: no fraction or
// out-of-range number into an integer, nothing non-finite or beyond a float into a float, no text,
// boolean or null for a number. The JSON library alone would truncate 2.5 into an int and wrap
// 2^32 around. Ranges are the callers' business. A failure throws RecordError naming the member
// from the record's root.
class JsonFields {
public:
    // While one is open on this thread, a member the text lacks takes its empty value (0, "",
    // false, an empty list, a record of such) and its path from the record's root is noted,
    // rather than failing the read. A value that is there is checked as always.
    class AbsentMembers {
    public:
        AbsentMembers() : _outer(Open()) { Open() = this; }
        ~AbsentMembers() { Open() = _outer; }
        AbsentMembers(const AbsentMembers&) = delete;
        AbsentMembers& operator=(const AbsentMembers&) = delete;

        // In the order they were met.
        const std::vector<std::string>& names() const { return _names; }

    private:
        friend class JsonFields;
        static AbsentMembers*& Open() {
            thread_local AbsentMembers* open = nullptr;
            return open;
        }
        // "AmmoData.RifleAmmo", "KillData.ClearedSpawners[2]": as RecordError names a member.
        std::string PathTo(std::string_view step) const {
            std::string path;
            auto append = [&path](std::string_view s) {
                path += (path.empty() || s.front() == '[' ? "" : ".") + std::string(s);
            };
            for (const auto& s : _path) append(s);
            append(step);
            return path;
        }

        AbsentMembers* _outer;
        std::vector<std::string> _path;  // the members being read, outermost first
        std::vector<std::string> _names;
    };

    template <class Json, class T>
    static void Read(const Json& j, std::string_view name, T& out) {
        AbsentMembers* absent = AbsentMembers::Open();
        if (absent && j.is_object() && j.find(std::string(name)) == j.end()) {
            out = T{};
            absent->_names.push_back(absent->PathTo(name));
            return;
        }
        const Json& value = Member(j, name);
        Step step(absent, name);
        try {
            ReadValue(value, out);
        } catch (const RecordError& e) {
            throw e.Within(name);
        } catch (const nlohmann::json::exception& e) {
            throw RecordError(std::string(name), e.what());
        }
    }

    template <class Json>
    static const Json& Member(const Json& j, std::string_view name) {
        if (!j.is_object()) throw RecordError(Show(j) + " is not a JSON object");
        auto it = j.find(std::string(name));
        if (it == j.end()) throw RecordError(std::string(name), "missing");
        return *it;
    }

    template <class Json>
    static void ReadValue(const Json& v, std::int32_t& out) {
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        if (v.is_number_unsigned()) {
            const auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(hi))
                throw RecordError(Show(v) + " does not fit a 32-bit integer");
            out = static_cast<std::int32_t>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.template get<std::int64_t>();
            if (i < lo || i > hi) throw RecordError(Show(v) + " does not fit a 32-bit integer");
            out = static_cast<std::int32_t>(i);
        } else if (v.is_number_float()) {
            // 30.0 is still thirty; 2.5 is not a count of anything.
            const double d = v.template get<double>();
            if (!std::isfinite(d)) throw RecordError(Show(v) + " is not a finite number");
            if (d != std::trunc(d)) throw RecordError(Show(v) + " is not a whole number");
            if (d < lo || d > hi) throw RecordError(Show(v) + " does not fit a 32-bit integer");
            out = static_cast<std::int32_t>(d);
        } else {
            throw RecordError(Show(v) + " is not a number");
        }
    }

    template <class Json>
    static void ReadValue(const Json& v, float& out) {
        if (!v.is_number()) throw RecordError(Show(v) + " is not a number");
        const double d = v.template get<double>();
        if (!std::isfinite(d)) throw RecordError(Show(v) + " is not a finite number");
        if (std::fabs(d) > FLT_MAX) throw RecordError(Show(v) + " does not fit a 32-bit float");
        out = static_cast<float>(d);
    }

    template <class Json>
    static void ReadValue(const Json& v, std::string& out) {
        if (!v.is_string()) throw RecordError(Show(v) + " is not a string");
        out = v.template get<std::string>();
    }

    // A member's name, or its number (which need not name a member: 0 is "no weapon").
    template <class Json, class E>
    requires std::is_enum_v<E>
    static void ReadValue(const Json& v, E& out) {
        if (v.is_string()) {
            const auto name = v.template get<std::string>();
            auto parsed = ParseEnum<E>(name);
            if (!parsed) throw RecordError("unknown enumeration member \"" + name + "\"");
            out = *parsed;
            return;
        }
        std::int32_t n = 0;
        ReadValue(v, n);
        out = static_cast<E>(n);
    }

    template <class Json, class T>
    static void ReadValue(const Json& v, std::vector<T>& out) {
        if (!v.is_array()) throw RecordError(Show(v) + " is not a JSON array");
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            Step step(AbsentMembers::Open(), "[" + std::to_string(i) + "]");
            try {
                ReadValue(v[i], items[i]);
            } catch (const RecordError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = std::move(items);
    }

    // A nested record, through its own from_json.
    template <class Json, class T>
    requires std::is_class_v<T>
    static void ReadValue(const Json& v, T& out) {
        if (!v.is_object()) throw RecordError(Show(v) + " is not a JSON object");
        from_json(v, out);
    }

private:
    // Keeps the open AbsentMembers' path in step with the reads under way.
    class Step {
    public:
        Step(AbsentMembers* absent, std::string_view step) : _absent(absent) {
            if (_absent) _absent->_path.emplace_back(step);
        }
        ~Step() {
            if (_absent) _absent->_path.pop_back();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        AbsentMembers* _absent;
    };

public:
    // The value as the error shows it: short, and a non-finite float by name rather than "null".
    template <class Json>
    static std::string Show(const Json& v) {
        if (v.is_number_float()) {
            const double d = v.template get<double>();
            if (std::isnan(d)) return "nan";
            if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
        }
        std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        constexpr std::size_t kMax = 40;
        if (text.size() > kMax) text = text.substr(0, kMax) + "...";
        return text;
    }
};

}  // namespace CodeBase::Data
