/*
 * Both calls go to whichever Runtime is current; a Template itself holds nothing but its path.
 */
#include "engine/core/Template.h"

#include "engine/core/Runtime.h"

namespace engine {

void Template::Register(const std::string& path, Builder builder) {
    Runtime::Current().RegisterTemplate(path, std::move(builder));
}

bool Template::Exists(const std::string& path) { return Runtime::Current().HasTemplate(path); }

}  // namespace engine
