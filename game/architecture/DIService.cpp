/*
 * Keeps one access object in a function-local static, which dIContainer fills when empty and Reset
 * empties again.
 */
#include "game/architecture/DIService.h"

namespace CodeBase::Infrastructure {

DIService::DIService() : Container(engine::di::Container::ProjectShared()) {}

std::unique_ptr<DIService>& DIService::Instance() {
    static std::unique_ptr<DIService> instance;
    return instance;
}

DIService& DIService::dIContainer() {
    auto& instance = Instance();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new DIService());
    return *instance;
}

void DIService::Reset() {
    Instance().reset();
    engine::di::Container::ResetProject();
}

}  // namespace CodeBase::Infrastructure
