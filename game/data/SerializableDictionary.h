#pragma once
#include <map>
#include <sstream>
#include <vector>

#include "game/data/JsonFields.h"
#include "game/data/RecordError.h"

namespace CodeBase::Data {

// A map stored as two arrays at equal indexes (`_keys`, `_values`), which the serializer's hooks
// keep in step with the live map.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    std::map<TKey, TValue> Dictionary;  // the live map; not stored

    virtual ~SerializableDictionary() = default;

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [k, v] : Dictionary) {
            _keys.push_back(k);
            _values.push_back(v);
        }
    }

    // Rebuilds the map from the arrays; arrays of different lengths or a repeated key make the
    // whole record unreadable rather than silently dropping pairs.
    void OnAfterDeserialize() {
        Dictionary.clear();
        if (_keys.size() != _values.size()) {
            std::ostringstream s;
            s << "dictionary has " << _keys.size() << " keys but " << _values.size() << " values";
            throw RecordError(s.str());
        }
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (!Dictionary.emplace(_keys[i], _values[i]).second) {
                std::ostringstream s;
                s << "dictionary repeats the key \"" << _keys[i] << "\"";
                throw RecordError(s.str());
            }
        }
    }

    const std::vector<TKey>& keys() const { return _keys; }
    const std::vector<TValue>& values() const { return _values; }

protected:
    SerializableDictionary() = default;

private:
    template <class Json, class K, class V>
    friend void to_json(Json& j, const SerializableDictionary<K, V>& d);
    template <class Json, class K, class V>
    friend void from_json(const Json& j, SerializableDictionary<K, V>& d);

    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};

template <class Json, class K, class V>
void to_json(Json& j, const SerializableDictionary<K, V>& d) {
    j = Json::object();
    j["_keys"] = d._keys;
    j["_values"] = d._values;
}

// Reads the arrays and then runs the after-read hook.
template <class Json, class K, class V>
void from_json(const Json& j, SerializableDictionary<K, V>& d) {
    JsonFields::Read(j, "_keys", d._keys);
    JsonFields::Read(j, "_values", d._values);
    d.OnAfterDeserialize();
}

}  // namespace CodeBase::Data
