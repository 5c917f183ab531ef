#pragma once
#include <memory>
#include <type_traits>

#include "engine/di/Container.h"
#include "game/architecture/IService.h"

namespace CodeBase::Infrastructure {

// Access to the project-wide container, made on first request and kept for the run.
class DIService {
public:
    std::shared_ptr<engine::di::Container> Container;

    static DIService& dIContainer();

    template <class TService>
        requires std::is_base_of_v<IService, TService>
    void RegisterSingle(std::shared_ptr<TService> implementation) {
        Container->Bind<TService>(std::move(implementation)).AsSingle();
    }

    // Drops the access object and the project-wide container with every global service (tests,
    // where each case boots a fresh game).
    static void Reset();

private:
    DIService();
    static std::unique_ptr<DIService>& Instance();
};

}  // namespace CodeBase::Infrastructure
