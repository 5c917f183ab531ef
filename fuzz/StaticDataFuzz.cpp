// The designer records as start-up reads them: the first byte picks the kind of record, the rest
// is its file, which the static data service loads from an asset folder of its own and checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzScratch.h"
#include "game/architecture/StartupError.h"
#include "game/architecture/StaticDataService.h"

namespace {

using CodeBase::Infrastructure::StartupError;
using CodeBase::Infrastructure::StaticDataService;

// Where each kind of record lives, as a file name under the asset root (without ".json").
const char* const kRecordFiles[] = {
    "StaticData/ResourcesStaticData/Gold", "StaticData/Levels/Level 1",     "StaticData/Game/GameGlobalData",
    "StaticData/Weapon/M16_Gun",           "StaticData/Enemy/zombieDef_01",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Resources::SetRoot(fuzz::Scratch() / "assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string path = kRecordFiles[data[0] % std::size(kRecordFiles)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzz::Fresh(engine::Resources::Root());
    const auto file = engine::Resources::File(path);
    std::filesystem::create_directories(file.parent_path());
    fuzz::WriteFile(file, text);

    StartupError::Reset();
    engine::Runtime runtime;  // start-up asks the scene list, which belongs to the running runtime
    StaticDataService service;
    service.Load();
    service.CheckStartupData("Level 1");
    StartupError::Reset();
    return 0;
}
