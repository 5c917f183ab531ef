// Survivor Bus: parses the flags, opens the game (windowed or headless) and runs it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/StartupError.h"

namespace {

using CodeBase::Infrastructure::LoadLevelState;

std::string LevelList() {
    std::string list;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string name = engine::SceneManager::SceneNameByBuildIndex(i);
        if (LoadLevelState::IsLevelScene(name)) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = "survivor-bus";
    engine::AppOptions options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(),
                     engine::AppOptions::Usage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("Survivor Bus: defend the bus against waves of zombies.\n\n%s",
                    engine::AppOptions::Usage(program).c_str());
        return 0;
    }

    CodeBase::Infrastructure::GameStatics::Reset();

    // Without its data the game cannot start: that is a start-up failure, like a broken data file.
    if (!options.assetRoot.empty()) engine::Resources::SetRoot(options.assetRoot);
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Resources::Root(), ec)) {
        std::fprintf(stderr, "%s: cannot start: asset folder not found: %s\n", program.c_str(),
                     engine::Resources::Root().string().c_str());
        return CodeBase::Infrastructure::StartupError::ExitCode;
    }

    engine::Application app(options);
    if (!app.Initialize(error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
    // A touch build's device has a touch screen; the look areas read touches only then.
    if (options.touch) engine::Input::SetTouchSupported(true);
    content::RegisterContent();
    // Checked here, against the scenes the build holds, so that a misspelt name is a bad flag.
    if (!options.level.empty() && !LoadLevelState::IsLevelScene(options.level)) {
        std::fprintf(stderr, "%s: --level: \"%s\" is not a level; the levels are %s\n\n%s", program.c_str(),
                     options.level.c_str(), LevelList().c_str(), engine::AppOptions::Usage(program).c_str());
        return 2;
    }
    if (!engine::SceneManager::LoadSceneAsync(0)) {
        std::fprintf(stderr, "%s: no scenes are registered\n", program.c_str());
        return 1;
    }
    const int status = app.Run();
    if (CodeBase::Infrastructure::StartupError::HasFailed()) {
        std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(),
                     CodeBase::Infrastructure::StartupError::Summary().c_str());
        return CodeBase::Infrastructure::StartupError::ExitCode;
    }
    return status;
}
