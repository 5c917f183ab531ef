#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A data file that could not be used: which file (its full path) and why. `missing()` tells a
// file that is not there from one that is there and broken.
class ResourceError : public std::runtime_error {
public:
    ResourceError(std::string file, std::string reason, bool missing = false);

    const std::string& file() const { return _file; }
    const std::string& reason() const { return _reason; }
    bool missing() const { return _missing; }

private:
    std::string _file;
    std::string _reason;
    bool _missing;
};

}  // namespace engine
