#pragma once
#include <memory>

#include "game/architecture/IService.h"

namespace CodeBase::Data {
class PlayerProgress;
}

namespace CodeBase::Infrastructure {

// Holds the one progress record of the run; null until start-up sets it.
class IPersistentProgressService : public IService {
public:
    virtual Data::PlayerProgress* Progress() const = 0;
    virtual void SetProgress(std::unique_ptr<Data::PlayerProgress> progress) = 0;
};

}  // namespace CodeBase::Infrastructure
