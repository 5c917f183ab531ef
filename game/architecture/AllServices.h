/*
 * Keeps one shared service per type in static storage chosen by the template argument, so
 * registering and looking up need no map or cast.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "game/architecture/IService.h"

namespace CodeBase::Infrastructure {

// A per-type service locator; nothing registers into it or reads from it.
class AllServices {
public:
    static AllServices& Container() {
        static AllServices instance;
        return instance;
    }

    template <class TService>
        requires std::is_base_of_v<IService, TService>
    void RegisterSingle(std::shared_ptr<TService> implementation) {
        // A second registration under the same type replaces the first and drops its share of
        // ownership.
        Implementation<TService>::ServiceInstance = std::move(implementation);
    }

    template <class TService>
        requires std::is_base_of_v<IService, TService>
    TService* Single() {
        // Null until that exact type is registered; the slot keeps ownership.
        return Implementation<TService>::ServiceInstance.get();
    }

private:
    template <class TService>
    struct Implementation {
        static inline std::shared_ptr<TService> ServiceInstance;
    };
};

}  // namespace CodeBase::Infrastructure
