#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace CodeBase::Infrastructure {

// The older, self-contained scene loader a scene or a button may carry; nothing in code uses it.
class SceneLoaderMono : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The next scene of the build, wrapping to index 0 after the last.
    void LoadNextScene();
    // Also sets the time scale back to 1.
    void Load(int nextSceneIndex, Callback onLoaded = nullptr);
    engine::Routine LoadScene(int nextSceneIndex, Callback onLoaded);
    std::string GetCurrentSceneName() const;
};

}  // namespace CodeBase::Infrastructure
