#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/architecture/IService.h"
#include "game/data/RecordError.h"
#include "game/data/Vector3Data.h"

namespace CodeBase::Data {

// Free helpers of the data layer.
class DataExtensions {
public:
    static Vector3Data AsVectorData(const glm::vec3& vector) { return {vector.x, vector.y, vector.z}; }
    static glm::vec3 AsEngineVector(const Vector3Data& v) { return {v.X, v.Y, v.Z}; }
    static glm::vec3 AddY(glm::vec3 vector, float y) {
        vector.y = y;
        return vector;
    }
    static float SqrMagnitudeTo(const glm::vec3& from, const glm::vec3& to) {
        glm::vec3 d = to - from;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }

    // Compact JSON with members in declaration order; the record's before-write hook runs first.
    // A number that is not finite (a NaN position, say) would be stored as null and make the whole
    // text unreadable, so it is written as 0 and reported as an error naming the member.
    template <class T>
    static std::string ToJson(T& obj) {
        if constexpr (requires { obj.OnBeforeSerialize(); }) obj.OnBeforeSerialize();
        nlohmann::ordered_json j = obj;
        for (const auto& member : engine::JsonRecord::ReplaceNonFinite(j))
            engine::Log::Error("Writing the record: " + member +
                               " is not a finite number; 0 is stored instead");
        return j.dump();
    }

    // Null for empty text (quietly) and for text that is not a valid T (with an error naming the
    // member at fault): a text that does not parse, repeats a key inside one object, lacks a
    // member, or holds a value that does not fit its field.
    template <class T>
    static std::unique_ptr<T> ToDeserialized(std::string_view json) {
        if (json.empty()) return nullptr;
        std::string error;
        auto j = engine::JsonRecord::Parse<nlohmann::ordered_json>(json, error);
        if (!j) {
            engine::Log::Error("Could not read the stored record: " + error);
            return nullptr;
        }
        try {
            auto record = std::make_unique<T>();
            from_json(*j, *record);
            return record;
        } catch (const RecordError& e) {
            engine::Log::Error(std::string("Could not read the stored record: ") + e.what());
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error(std::string("Could not read the stored record: ") + e.what());
        }
        return nullptr;
    }

    // The first element that is a T; throws, without a message, when none is.
    template <class T>
    static T* ToDownCast(const std::vector<Infrastructure::IService*>& serviceList) {
        for (auto* s : serviceList)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        throw std::logic_error("");
    }
};

}  // namespace CodeBase::Data
