#pragma once

namespace CodeBase::Infrastructure {

// Marks level components that act as services of their level.
class ILocalService {
public:
    virtual ~ILocalService() = default;
};

}  // namespace CodeBase::Infrastructure
