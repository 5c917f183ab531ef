#pragma once

namespace CodeBase::Data {
class PlayerProgress;
}

namespace CodeBase::Infrastructure {

// Read phase: takes values from the progress record, after every subscribe phase of the level.
class ISavedProgressReader {
public:
    virtual ~ISavedProgressReader() = default;
    virtual void LoadProgress(Data::PlayerProgress& progress) = 0;
};

}  // namespace CodeBase::Infrastructure
