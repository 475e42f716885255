#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "engine/text/enum_names.hpp"
#include "framework/services/safe_event.hpp"

#include <variant>

namespace engine {
class Scene;
}

namespace qtx {

enum class AnalyticsEvents {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Promo = 3,
    VersionApplication = 4,
    Custom = 7,
    LevelComplete = 10,
    DownloadFromServer = 11,
    Notification = 12,
};

constexpr auto enumNames(AnalyticsEvents) {
    using enum AnalyticsEvents;
    return std::to_array<engine::EnumName<AnalyticsEvents>>({{StartApplication, "StartApplication"},
                                                             {CloseApplication, "CloseApplication"},
                                                             {LogScreen, "LogScreen"},
                                                             {Promo, "Promo"},
                                                             {VersionApplication, "VersionApplication"},
                                                             {Custom, "Custom"},
                                                             {LevelComplete, "LevelComplete"},
                                                             {DownloadFromServer, "DownloadFromServer"},
                                                             {Notification, "Notification"}});
}

using AnalyticsValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

struct AnalyticsField {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsField&) const = default;
};

/// An event's parameters, in order and each name once: `{{"map", "Utah"}, {"level", 3}}`.
using AnalyticsFields = std::vector<AnalyticsField>;

/// Where every analytics event of the game passes through, to be handed to the sinks inside the call. From its first
/// use on it also reports each change of scene.
class AnalyticsManager {
public:
    static constexpr char field_separator = ';';
    static constexpr char value_separator = ':';
    static constexpr std::size_t event_name_limit = 40; ///< Characters.
    static constexpr std::string_view default_field_name = "message";

    /// The sinks. One that throws is logged, and those after it miss that event.
    static const EventAccessor<std::string_view /*event_name*/, const AnalyticsFields&> OnLogEvent;
    /// Before each screen event. A subscriber may change the screen's name, or clear it to drop the event.
    static const EventAccessor<std::string& /*message*/, engine::Scene&> OnScreenViewLog;

    static inline engine::PerRun<int> game_mode{0}; ///< Above 0, it is appended to screen names.

    /// An empty or overlong name is an error. Nothing is sent except on a phone.
    static void Log(std::string_view event_name, const AnalyticsFields& fields = {});
    /// Sends `value` as "message", or no parameter if it is empty.
    static void Log(std::string_view event_name, const std::convertible_to<std::string_view> auto& value) {
        Log(event_name, messageFields(value));
    }
    static void Log(std::string_view event_name, std::string field_name, AnalyticsValue value) {
        Log(event_name, {{std::move(field_name), std::move(value)}});
    }
    /// Each of the above, for an event that is named by an enum.
    static void Log(engine::NamedEnum auto event_name, const auto&... parameters) {
        Log(engine::nameOf(event_name), parameters...);
    }
    static void LogStartApplication() { Log(AnalyticsEvents::StartApplication); }

    /// For older callers: the parameters are in the text form.
    static void LogEvent(std::string_view _event, std::string_view _message) {
        Log(_event, ConvertStringToFieldss(_message));
    }
    static void LogEvent(engine::NamedEnum auto _event, std::string_view _message) {
        LogEvent(engine::nameOf(_event), _message);
    }
    /// Reads "laps:3;time:61.5;free text", where a piece without a name is the "message". A name that comes twice
    /// throws.
    static AnalyticsFields ConvertStringToFieldss(std::string_view message);

private:
    static AnalyticsFields messageFields(std::string_view value);
};

} // namespace qtx
