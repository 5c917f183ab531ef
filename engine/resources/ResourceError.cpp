/*
 * Builds the what() text from both strings before they are moved into the members.
 */
#include "engine/resources/ResourceError.h"

namespace engine {

ResourceError::ResourceError(std::string file, std::string reason, bool missing)
    : std::runtime_error("asset " + file + ": " + reason),
      _file(std::move(file)),
      _reason(std::move(reason)),
      _missing(missing) {}

}  // namespace engine
