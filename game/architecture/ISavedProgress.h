#pragma once
#include "game/architecture/ISavedProgressReader.h"

namespace CodeBase::Infrastructure {

// A reader that also writes its values into the record when progress is saved.
// Implement this one alone (not together with ISavedProgressReader): it already is a reader.
class ISavedProgress : public virtual ISavedProgressReader {
public:
    virtual void UpdateProgress(Data::PlayerProgress& progress) = 0;
};

}  // namespace CodeBase::Infrastructure
