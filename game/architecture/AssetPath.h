#pragma once

namespace CodeBase::Infrastructure {

// Resource paths of object templates.
struct AssetPath {
    static constexpr const char* HeroPath = "Hero/hero";
    static constexpr const char* Loot = "Loot/Loot";
    static constexpr const char* CanvasPath = "UI/Canvas";
    static constexpr const char* Spawner = "Enemies/SpawnPoint";
};

}  // namespace CodeBase::Infrastructure
