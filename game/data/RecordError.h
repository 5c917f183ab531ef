#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace CodeBase::Data {

// A text that parses as JSON but does not make a valid record. `field` names the member at fault
// from the record's root ("AmmoData.RifleAmmo", "KillData.ClearedSpawners[2]"); it is empty when
// the fault is the record's own (its root is not an object).
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& problem) : RecordError(std::string(), problem) {}
    RecordError(std::string field, std::string problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem),
          _field(std::move(field)),
          _problem(std::move(problem)) {}

    const std::string& field() const { return _field; }
    const std::string& problem() const { return _problem; }

    // The same fault seen from the record that holds this one under `outer` (a member name, or
    // an index written "[i]").
    RecordError Within(std::string_view outer) const {
        std::string path(outer);
        if (!_field.empty()) path += (_field.front() == '[' ? "" : ".") + _field;
        return RecordError(std::move(path), _problem);
    }

private:
    std::string _field;
    std::string _problem;
};

}  // namespace CodeBase::Data
