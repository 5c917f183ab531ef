#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace CodeBase::Infrastructure {

// Keeps a level's presenters alive while the level lives; they go (and drop their bindings)
// with the object this sits on.
class LevelPresenters : public engine::Component {
public:
    void Keep(std::shared_ptr<void> presenter) { _presenters.push_back(std::move(presenter)); }
    int count() const { return static_cast<int>(_presenters.size()); }
    void OnDestroy() override { _presenters.clear(); }

private:
    std::vector<std::shared_ptr<void>> _presenters;
};

}  // namespace CodeBase::Infrastructure
