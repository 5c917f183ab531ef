#pragma once
#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Records may take part in (de)serialization with two optional members:
//   void OnBeforeSerialize();   called just before the record is turned into JSON
//   void OnAfterDeserialize();  called just after its fields were read from JSON
// Both are found by name at compile time, so plain structs need nothing.
template <class T>
concept HasBeforeSerialize = requires(T& t) {
    t.OnBeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& t) {
    t.OnAfterDeserialize();
};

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
    // A number that is not finite would be written as null and make the text unreadable, so it
    // is stored as 0 and each one is logged as an error naming `what` and the member.
    template <class T>
    static std::string ToJson(T& record, std::string_view what = "record") {
        BeforeSerialize(record);
        nlohmann::json j = record;
        for (const auto& member : ReplaceNonFinite(j)) ReportWriteError(what, member);
        return j.dump();
    }

    // Reads a T from JSON. Empty text gives nothing quietly; text that does not parse (a key
    // repeated inside one object included) or does not fit T gives nothing and logs an error
    // naming `what`.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string_view what = "record") {
        if (text.empty()) return std::nullopt;
        std::string error;
        auto j = Parse(text, error);
        if (!j) {
            ReportError(what, error);
            return std::nullopt;
        }
        return FromJsonValue<T>(*j, what);
    }

    // Errors of the JSON library are logged and give nothing; a record's own error type (a field
    // that does not fit) goes on to the caller, which knows what to do with a broken record.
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

    // Deeper than any record nests by far. The checks and messages that follow a parse walk values
    // recursively, so a deeper text is refused while it is read, before it is built.
    static constexpr std::size_t kMaxDepth = 256;

    // Parses `text` strictly: besides the grammar, a key repeated inside one object is an error
    // (the library would keep the last one silently), and so is nesting deeper than kMaxDepth. On
    // failure gives nothing and sets `error`.
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string& error) {
        KeyTracker<Json> tracker;
        Json j;
        try {
            j = Json::parse(text, [&tracker](int, nlohmann::json::parse_event_t event, Json& parsed) {
                tracker.On(event, parsed);
                return true;
            });
        } catch (const TooDeep&) {
            error = "not valid JSON (nested deeper than " + std::to_string(kMaxDepth) + " levels)";
            return std::nullopt;
        } catch (const nlohmann::json::parse_error& e) {
            error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
            return std::nullopt;
        } catch (const nlohmann::json::exception&) {
            // A number too large for any type, and the like.
            error = "not valid JSON (a value out of range)";
            return std::nullopt;
        }
        if (tracker.found) {
            error = "the member \"" + tracker.repeated + "\" is repeated inside one object";
            return std::nullopt;
        }
        return j;
    }

    // Replaces every non-finite number in `j` by 0; gives the paths of the replaced members.
    template <class Json>
    static std::vector<std::string> ReplaceNonFinite(Json& j) {
        std::vector<std::string> replaced;
        ReplaceNonFiniteAt(j, std::string(), replaced);
        return replaced;
    }

    static void ReportError(std::string_view what, std::string_view reason) {
        Log::Error("Could not read " + std::string(what) + ": " + std::string(reason));
    }

private:
    static void ReportWriteError(std::string_view what, const std::string& member) {
        Log::Error("Writing " + std::string(what) + ": " + member +
                   " is not a finite number; 0 is stored instead");
    }

    template <class Json>
    static void ReplaceNonFiniteAt(Json& j, const std::string& path, std::vector<std::string>& replaced) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it)
                ReplaceNonFiniteAt(it.value(), path.empty() ? it.key() : path + "." + it.key(), replaced);
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                ReplaceNonFiniteAt(j[i], path + "[" + std::to_string(i) + "]", replaced);
        } else if (j.is_number_float() && !std::isfinite(j.template get<double>())) {
            j = 0.0;
            replaced.push_back(path.empty() ? std::string("the value") : path);
        }
    }

    struct TooDeep {};

    // Follows the parser's events to know, for each open object, the keys seen so far and where
    // it sits ("a.b[2]"), so a repeated key can be named with its place. The place is put together
    // only for that message: kept for every open value, it would cost the square of the depth.
    template <class Json>
    struct KeyTracker {
        struct Frame {
            bool object = false;
            std::set<std::string> keys;
            std::string key;        // the member being read, in an object
            std::size_t count = 0;  // elements begun so far, in an array
        };
        std::vector<Frame> frames;
        bool found = false;
        std::string repeated;  // where the first repeated key is

        void BeginElement() {
            if (!frames.empty() && !frames.back().object) ++frames.back().count;
        }

        std::string Place() const {
            std::string path;
            for (const Frame& f : frames) {
                if (!f.object) path += "[" + std::to_string(f.count - 1) + "]";
                else path += (path.empty() ? "" : ".") + f.key;
            }
            return path;
        }

        void On(nlohmann::json::parse_event_t event, const Json& parsed) {
            using E = nlohmann::json::parse_event_t;
            switch (event) {
                case E::object_start:
                case E::array_start: {
                    if (frames.size() >= kMaxDepth) throw TooDeep{};
                    BeginElement();
                    Frame f;
                    f.object = event == E::object_start;
                    frames.push_back(std::move(f));
                    break;
                }
                case E::object_end:
                case E::array_end:
                    if (!frames.empty()) frames.pop_back();
                    break;
                case E::key: {
                    if (frames.empty()) break;
                    Frame& top = frames.back();
                    top.key = parsed.template get<std::string>();
                    if (!top.keys.insert(top.key).second && !found) {
                        found = true;
                        repeated = Place();
                    }
                    break;
                }
                case E::value:
                    BeginElement();
                    break;
            }
        }
    };
};

}  // namespace engine
