/*
 * Keeps the sinks and the screen hooks in one engine system and runs each event through them
 * inside the caller's call. Log checks the name and, on a mobile device, raises the event to the
 * sinks. A change of the active scene takes the same path, after the hooks have had their turn at
 * the screen's name. Parameters in text form are split at the two separators, and what reads as a
 * plain number is stored as one.
 */
#include "framework/analytics/analytics_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/device.hpp"
#include "engine/text/strings.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

namespace {

void OnActiveSceneChanged(Scene* previous, Scene& scene);

// Logging and subscribing both go through hub(), so either one is enough to start the scene
// reports.
struct Hub : System {
    Event<std::string_view, const AnalyticsFields&> sinks;
    Event<std::string&, Scene&> screenViewHooks;

    Hub() { Scene::activeChanged().add(&OnActiveSceneChanged); }
};

Hub& hub() {
    return engineSystem<Hub>();
}

// Wraps a whole raise and not each subscriber, which is why one that throws ends the round for
// those after it.
void logFailureOf(std::string_view what, auto action) {
    tryLogged(QTXDebugExtensions::GetTag(QTXDebug::Analytics).append(what), action);
}

void OnActiveSceneChanged(Scene*, Scene& scene) {
    std::string screen = scene.name();
    if (screen == "None")
        return;
    // With game_mode 2 the scene "Map" becomes "Map_2". The suffix comes before the hooks, so they
    // see the full name and may replace it.
    if (AnalyticsManager::game_mode > 0)
        screen += fmt::format("_{}", *AnalyticsManager::game_mode);
    logFailureOf("OnScreenViewLog", [&] { hub().screenViewHooks.raise(screen, scene); });
    if (!screen.empty())
        AnalyticsManager::Log(AnalyticsEvents::LogScreen, screen);
}

std::vector<std::string> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces = split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

/// A number only if it is plain digits, with at most one full stop.
AnalyticsValue readValue(std::string_view text) {
    // "3" gives an int and "61.5" a float, while "1.2.3" has two stops and stays text, as does
    // "-5" because of its sign.
    if (text.find_first_not_of("0123456789.") == std::string_view::npos) {
        const auto stops = std::ranges::count(text, '.');
        if (const auto whole = parseInt(text); whole && stops == 0)
            return *whole;
        if (const auto fraction = parseFloat(text); fraction && stops == 1)
            return *fraction;
    }
    return std::string(text);
}

AnalyticsField readField(const std::string& piece) {
    const std::vector<std::string> parts = nonEmptyPieces(piece, AnalyticsManager::value_separator);
    // Empty parts are gone by now, so "laps:" has one part and becomes the message "laps:", colon
    // included. A message is kept as text even if it is a number.
    if (parts.size() < 2)
        return {std::string(AnalyticsManager::default_field_name), piece};
    return {parts[0], readValue(trim(parts[1]))};
}

} // namespace

constinit const EventAccessor<std::string_view, const AnalyticsFields&> AnalyticsManager::OnLogEvent{
    [](const auto& sink) { hub().sinks.add(sink); }, [](const auto& sink) { hub().sinks.remove(sink); }};

constinit const EventAccessor<std::string&, Scene&> AnalyticsManager::OnScreenViewLog{
    [](const auto& hook) { hub().screenViewHooks.add(hook); },
    [](const auto& hook) { hub().screenViewHooks.remove(hook); }};

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields& fields) {
    const Hub& self = hub();
    // This comes before the platform check, so a bad name is reported on a desktop too. 40
    // characters pass, 41 do not.
    if (event_name.empty() || characterCount(event_name) > event_name_limit) {
        QTXDebugExtensions::Error(
            QTXDebug::Analytics,
            fmt::format("Invalid parameter name: Param names can be 1..{} characters long!", event_name_limit));
        return;
    }
    if (Device::info().isMobile())
        logFailureOf("Log Event", [&] { self.sinks.raise(event_name, fields); });
}

AnalyticsFields AnalyticsManager::ConvertStringToFieldss(std::string_view message) {
    AnalyticsFields fields;
    for (const std::string& piece : nonEmptyPieces(message, field_separator)) {
        AnalyticsField field = readField(piece);
        // Pieces without a name clash as well, since they share the default name: "one;two"
        // throws.
        if (std::ranges::count(fields, field.name, &AnalyticsField::name) > 0)
            throw std::invalid_argument(fmt::format("The parameter \"{}\" comes twice", field.name));
        fields.push_back(std::move(field));
    }
    return fields;
}

AnalyticsFields AnalyticsManager::messageFields(std::string_view value) {
    if (value.empty())
        return {};
    return {{std::string(default_field_name), std::string(value)}};
}

} // namespace qtx
