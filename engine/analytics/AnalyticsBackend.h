#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Where usage events go. Before use, a back end checks (and where it can, fixes) what it needs;
// the answer arrives later on a worker thread, never inside the call. Destroying a back end waits
// for its workers, so it must go before anything its continuations touch.
class AnalyticsBackend {
public:
    // ok is true only for the status "Available".
    using CheckCallback = std::function<void(bool ok, std::string status)>;

    static constexpr const char* kStatusAvailable = "Available";
    // Names of the standard events and parameters.
    static constexpr const char* kEventPurchase = "purchase";
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kParameterLevel = "level";

    virtual ~AnalyticsBackend() = default;

    virtual void CheckDependenciesAsync(CheckCallback onDone) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, {}); }
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
