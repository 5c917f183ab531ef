#pragma once
// The real game, booted headless into "Level 1" with a crowd of a thousand, whose first wave is
// N zombies of the game's own templates, spawned by its wave manager: half chase the player,
// half besiege the bus.
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class NavigationSystem;
class NavMeshAgent;
class PhysicsWorld;
class Runtime;
class TestAnalyticsBackend;
}  // namespace engine

namespace wavebench {

inline constexpr float kDt = 1.0f / 60.0f;

class WaveWorld {
public:
    // Boots to the game loop with `zombies` out; false from ok() when either failed.
    explicit WaveWorld(int zombies);
    ~WaveWorld();
    WaveWorld(const WaveWorld&) = delete;
    WaveWorld& operator=(const WaveWorld&) = delete;

    bool ok() const { return _ok; }
    void Frame();
    void Run(int frames);

    engine::Runtime& runtime() const { return *_rt; }
    engine::NavigationSystem* nav() const { return _nav; }
    engine::PhysicsWorld* physics() const { return _physics; }
    // Zombies standing on the mesh, in the crowd.
    int Steered() const;
    std::vector<engine::NavMeshAgent*> Agents() const;

private:
    bool Boot();

    std::filesystem::path _dataDir;
    std::shared_ptr<engine::TestAnalyticsBackend> _analytics;
    std::unique_ptr<engine::Runtime> _rt;
    engine::NavigationSystem* _nav = nullptr;
    engine::PhysicsWorld* _physics = nullptr;
    bool _ok = false;
};

}  // namespace wavebench
