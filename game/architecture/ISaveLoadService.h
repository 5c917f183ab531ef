#pragma once
#include <memory>

#include "game/architecture/IService.h"

namespace CodeBase::Data {
class PlayerProgress;
}

namespace CodeBase::Infrastructure {

class ISaveLoadService : public IService {
public:
    // True when the record reached the store; a failed write is logged as an error.
    virtual bool SaveProgress() = 0;
    // The stored record, or null when nothing (usable) is stored.
    virtual std::unique_ptr<Data::PlayerProgress> LoadProgress() = 0;
};

}  // namespace CodeBase::Infrastructure
