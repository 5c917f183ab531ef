#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Records may take part in (de)serialization with two optional members:
//   void OnBeforeSerialize();   called just before the record is turned into JSON
//   void OnAfterDeserialize();  called just after its fields were read from JSON
// Both are found by name at compile time, so plain structs need nothing.
template <class T>
concept HasBeforeSerialize = requires(T& t) { t.OnBeforeSerialize(); };
template <class T>
concept HasAfterDeserialize = requires(T& t) { t.OnAfterDeserialize(); };

struct JsonRecord {
    template <class T>
    static void BeforeSerialize(T& record) {
        if constexpr (HasBeforeSerialize<T>) record.OnBeforeSerialize();
    }
    template <class T>
    static void AfterDeserialize(T& record) {
        if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
    }

    // Compact JSON text of `record` (the before-serialize hook may update it, hence non-const).
    template <class T>
    static std::string ToJson(T& record) {
        BeforeSerialize(record);
        nlohmann::json j = record;
        return j.dump();
    }

    // Reads a T from JSON. Empty text gives nothing quietly; text that does not parse or does not
    // fit T gives nothing and logs an error naming `what`.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string_view what = "record") {
        if (text.empty()) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) {
            ReportError(what, "not valid JSON");
            return std::nullopt;
        }
        return FromJsonValue<T>(j, what);
    }

    template <class T>
    static std::optional<T> FromJsonValue(const nlohmann::json& j, std::string_view what = "record") {
        try {
            T record{};
            j.get_to(record);
            AfterDeserialize(record);
            return record;
        } catch (const nlohmann::json::exception& e) {
            ReportError(what, e.what());
            return std::nullopt;
        }
    }

    static void ReportError(std::string_view what, std::string_view reason) {
        Log::Error("Could not read " + std::string(what) + ": " + std::string(reason));
    }
};

}  // namespace engine
