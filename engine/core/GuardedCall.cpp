#include "engine/core/GuardedCall.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {

void ReportCallbackException(const Object* who, const char* callback, const char* what) {
    // A component is named by its object, which is what a reader of the log can find.
    const Object* named = who;
    if (auto* c = dynamic_cast<const Component*>(who); c && c->gameObject()) named = c->gameObject();
    const std::string of = named ? " of \"" + named->name() + "\"" : std::string();
    Log::Error(std::string("Exception in ") + callback + of + ": " + what);
}

}  // namespace engine::detail
