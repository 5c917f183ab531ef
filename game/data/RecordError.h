#pragma once
#include <stdexcept>
#include <string>

namespace CodeBase::Data {

// A stored text that parses as JSON but does not make a valid record.
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace CodeBase::Data
