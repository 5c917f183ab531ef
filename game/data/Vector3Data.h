/*
 * Keeps three floats as a plain record that goes to and from JSON as an object with the keys X, Y
 * and Z.
 */
#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Data {

struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Exact comparison, member by member: 0.0 equals -0.0, and a NaN component makes a value
    // unequal even to itself.
    bool operator==(const Vector3Data&) const = default;
};

template <class Json>
void to_json(Json& j, const Vector3Data& v) {
    j = Json::object();
    j["X"] = v.X;
    j["Y"] = v.Y;
    j["Z"] = v.Z;
}

template <class Json>
void from_json(const Json& j, Vector3Data& v) {
    JsonFields::Read(j, "X", v.X);
    JsonFields::Read(j, "Y", v.Y);
    JsonFields::Read(j, "Z", v.Z);
}

}  // namespace CodeBase::Data
