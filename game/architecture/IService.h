#pragma once

namespace CodeBase::Infrastructure {

// Marks the global services bound once in the project-wide container.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace CodeBase::Infrastructure
