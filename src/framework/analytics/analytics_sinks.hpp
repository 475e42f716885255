#pragma once

#include "engine/platform/services/analytics_service.hpp"
#include "framework/analytics/analytics_manager.hpp"

namespace qtx {

/// Passes the hub's events on to the product's analytics service.
class AnalyticsFirebaseBridge {
public:
    static constexpr std::size_t textLimit = 100; ///< Characters of a text parameter.

    /// An entry point, after the first scene.
    static void Subscribe();
    /// "LogScreen" becomes the service's own screen view.
    static void Log(std::string_view eventName, const AnalyticsFields& fields);
    /// Numbers stay numbers and an empty value is 0; anything else is trimmed text.
    static engine::AnalyticsService::Parameter GetParameter(const AnalyticsField& item);
};

/// Passes the hub's events on to the engine's analytics service.
class AnalyticsVessaLog {
public:
    /// An entry point, before the first scene.
    static void Subscrbe();
    /// Only texts, floats and 32-bit integers keep their type. An event with an empty value is logged and lost.
    static void Log(std::string_view _event, const AnalyticsFields& fields);
};

} // namespace qtx
