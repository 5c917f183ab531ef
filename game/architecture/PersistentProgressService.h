/*
 * Sole owner of the current progress record, lending it out as a plain pointer that is null until
 * one is set.
 */
#pragma once
#include "game/architecture/IPersistentProgressService.h"
#include "game/data/PlayerProgress.h"

namespace CodeBase::Infrastructure {

class PersistentProgressService : public IPersistentProgressService {
public:
    Data::PlayerProgress* Progress() const override { return _progress.get(); }
    // Destroys the previous record, so pointers obtained earlier from Progress become invalid.
    void SetProgress(std::unique_ptr<Data::PlayerProgress> progress) override { _progress = std::move(progress); }

private:
    std::unique_ptr<Data::PlayerProgress> _progress;
};

}  // namespace CodeBase::Infrastructure
