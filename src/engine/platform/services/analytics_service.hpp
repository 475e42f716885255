#pragma once

#include "engine/platform/services/rolling_file.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Somewhere that events are reported to.
class AnalyticsService {
public:
    /// The game reports to two services.
    enum class Channel { Product, Engine };

    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };

    // The event, and its parameters, by which a service knows that the player has reached another screen.
    static constexpr std::string_view screenViewEvent = "screen_shown";
    static constexpr std::string_view screenClassParameter = "class";
    static constexpr std::string_view screenNameParameter = "name";

    bool limitsUserTracking = false;   ///< Nothing that tells one player from another may be sent.
    bool sendsDeviceStatistics = true; ///< Whether events may say what device they come from.

    virtual ~AnalyticsService() = default;

    /// Unless another has been installed, a `LocalAnalytics` on `LocalAnalytics::fileOf(channel)`.
    static AnalyticsService& of(Channel channel);
    static void install(Channel channel, std::unique_ptr<AnalyticsService> service);

    /// Never throws for a failure to deliver.
    virtual void logEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
};

/// Keeps events on this machine, one JSON object to a line: {"time": ..., "event": ..., "parameters": {...}}.
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr std::size_t defaultSizeLimit = 512 << 10; ///< Bytes, as for any `RollingFile`.

    explicit LocalAnalytics(std::filesystem::path file, std::size_t sizeLimit = defaultSizeLimit)
        : file_{std::move(file), sizeLimit} {}

    /// In the data folder.
    static std::filesystem::path fileOf(Channel channel);

    void logEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

private:
    RollingFile file_;
    bool hasWarned_ = false;
};

} // namespace engine
