/*
 * Passes usage events to an analytics back end once its dependency check has succeeded. The
 * constructor starts the check, its callback sets a shared atomic flag, and the logging methods
 * read that flag before touching the back end. The three ad methods differ only in the label they
 * hand to AdImpression.
 */
#include "game/architecture/GameAnalytics.h"

#include "engine/analytics/AnalyticsBackend.h"
#include "engine/analytics/LocalAnalyticsBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace CodeBase::Infrastructure {

namespace {
// A function-local static is built on first use, so the factory can be set even while other
// statics are still being initialised.
GameAnalytics::BackendFactory& Factory() {
    static GameAnalytics::BackendFactory factory;
    return factory;
}
}  // namespace

void GameAnalytics::SetBackendFactory(BackendFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<engine::AnalyticsBackend> GameAnalytics::MakeDefaultBackend() {
    // An empty std::function tests false and falls through to the local back end; calling it while
    // empty would throw.
    if (Factory()) return Factory()();
    return std::make_shared<engine::LocalAnalyticsBackend>(engine::DataDirectory::Path());
}

GameAnalytics::GameAnalytics() : GameAnalytics(MakeDefaultBackend()) {}

GameAnalytics::GameAnalytics(std::shared_ptr<engine::AnalyticsBackend> backend)
    : _canUseAnalytics(std::make_shared<std::atomic<bool>>(false)), _backend(std::move(backend)) {
    // Without a back end the flag stays false for good, which is what keeps the logging methods
    // from dereferencing null.
    if (!_backend) return;
    // Captures the flag's shared_ptr by value and not this object, so a late answer still writes
    // to live memory.
    _backend->CheckDependenciesAsync([flag = _canUseAnalytics](bool ok, std::string status) {
        if (ok) flag->store(true);
        else engine::Log::Error("Could not resolve all analytics dependencies: " + status);
    });
}

GameAnalytics::~GameAnalytics() = default;

void GameAnalytics::LogEvent(const std::string& eventName) {
    if (!_canUseAnalytics->load()) return;
    _backend->LogEvent(eventName);
}

void GameAnalytics::InAppPurchaseEvent() {
    if (!_canUseAnalytics->load()) return;
    _backend->LogEvent(engine::AnalyticsBackend::kEventPurchase);
}

void GameAnalytics::AdImpression(const char* adType) {
    if (!_canUseAnalytics->load()) return;
    _backend->LogEvent(engine::AnalyticsBackend::kEventAdImpression, {{"Ad_Type", std::string(adType)}});
}

void GameAnalytics::InterstitialAd() { AdImpression("Interstitial_Ad"); }
void GameAnalytics::RewardedAd() { AdImpression("Rewarded_Ad"); }
void GameAnalytics::BannerAd() { AdImpression("Banner_Ad"); }

void GameAnalytics::LevelUp(int eventName) {
    if (!_canUseAnalytics->load()) return;
    // LevelUp(3) sends the level-up event with its level parameter set to the 64-bit integer 3.
    _backend->LogEvent(engine::AnalyticsBackend::kEventLevelUp,
                       {{engine::AnalyticsBackend::kParameterLevel, static_cast<std::int64_t>(eventName)}});
}

}  // namespace CodeBase::Infrastructure
