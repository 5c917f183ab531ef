#pragma once

namespace CodeBase::Infrastructure {

// Subscribe phase: runs after every main object of the level has been constructed.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void InitNSubscribes() = 0;
};

}  // namespace CodeBase::Infrastructure
