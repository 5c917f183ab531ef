#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AnalyticsBackend;
}

namespace CodeBase::Infrastructure {

// Usage events. Nothing is sent until the back end's start-up check has said it is available;
// events before that, or after a failed check, are dropped.
class GameAnalytics {
public:
    using BackendFactory = std::function<std::shared_ptr<engine::AnalyticsBackend>()>;

    // Starts the back end's dependency check; its answer arrives on a worker thread.
    GameAnalytics();
    explicit GameAnalytics(std::shared_ptr<engine::AnalyticsBackend> backend);
    ~GameAnalytics();

    void LogEvent(const std::string& eventName);
    void InAppPurchaseEvent();
    void InterstitialAd();
    void RewardedAd();
    void BannerAd();
    void LevelUp(int eventName);

    bool canUseAnalytics() const { return _canUseAnalytics->load(); }
    engine::AnalyticsBackend* backend() const { return _backend.get(); }

    // The back end a default-made GameAnalytics uses: the local JSON-lines file in the data
    // directory unless a test sets another.
    static void SetBackendFactory(BackendFactory factory);
    static std::shared_ptr<engine::AnalyticsBackend> MakeDefaultBackend();

private:
    void AdImpression(const char* adType);

    // Shared with the check's continuation, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> _canUseAnalytics;
    std::shared_ptr<engine::AnalyticsBackend> _backend;
};

}  // namespace CodeBase::Infrastructure
