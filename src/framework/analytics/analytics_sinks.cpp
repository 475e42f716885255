/*
 * Turns the hub's events into parameters for two analytics services, one on the product channel
 * and one on the engine channel. Each sink is attached once and then runs inside
 * AnalyticsManager::Log, with its own guard around both conversion and sending. Both handle the
 * screen event apart from the others, but they differ in which value types they keep and in what
 * they do with a screen's further fields.
 */
#include "framework/analytics/analytics_sinks.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/text/format.hpp"
#include "engine/text/strings.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;
using Parameter = AnalyticsService::Parameter;

namespace {

// Throws on a value that was never set, so the sink's guard ends that event instead of sending it
// with a gap.
std::string textOf(const AnalyticsValue& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, std::monostate>)
                throw std::invalid_argument("A parameter has no value");
            else
                return toText(held);
        },
        value);
}

// A LogScreen event without fields counts as an ordinary one, since it has no message to take a
// screen name from.
bool isScreenEvent(std::string_view name, const AnalyticsFields& fields) {
    return !fields.empty() && name == nameOf(AnalyticsEvents::LogScreen);
}

bool isMessage(const AnalyticsField& field) {
    return field.name == AnalyticsManager::default_field_name;
}

std::string screenName(const AnalyticsFields& fields) {
    const auto message = std::ranges::find_if(fields, isMessage);
    if (message == fields.end())
        throw std::invalid_argument("A screen event has no message");
    return textOf(message->value);
}

// An int or a float is widened without loss. The rest, a bool, a 64-bit integer or a double
// included, goes out as text.
Parameter engineParameter(const AnalyticsField& field) {
    if (const int* whole = std::get_if<int>(&field.value))
        return {field.name, std::int64_t{*whole}};
    if (const float* fraction = std::get_if<float>(&field.value))
        return {field.name, double{*fraction}};
    return {field.name, textOf(field.value)};
}

// Removing the sink first means that a repeated call does not make it receive each event twice.
void subscribeOnce(void (*sink)(std::string_view, const AnalyticsFields&)) {
    AnalyticsManager::OnLogEvent.remove(sink);
    AnalyticsManager::OnLogEvent.add(sink);
}

} // namespace

void AnalyticsFirebaseBridge::Subscribe() {
    engine::Log::info("[AnalyticsFirebaseBridge] Subscribed to AnalyticsManager.OnLogEvent");
    subscribeOnce(&Log);
}

void AnalyticsFirebaseBridge::Log(std::string_view eventName, const AnalyticsFields& fields) {
    guarded("the analytics bridge", [&] {
        // The hub already refuses longer names, so the cut matters only to a direct caller of this
        // public method.
        std::string name = firstCharacters(eventName, AnalyticsManager::event_name_limit);
        std::vector<Parameter> parameters;
        const bool isScreen = isScreenEvent(name, fields);
        if (isScreen) {
            name = AnalyticsService::screenViewEvent;
            parameters = {{std::string(AnalyticsService::screenClassParameter), "game.scene"},
                          {std::string(AnalyticsService::screenNameParameter), screenName(fields)}};
        }
        // The message of a screen event has already become the screen name, so it is skipped here.
        // With "message" = "Map" and "level" = 3, the service gets the screen class, "Map" as the
        // screen name and level 3.
        for (const AnalyticsField& field : fields)
            if (!isScreen || !isMessage(field))
                parameters.push_back(GetParameter(field));
        AnalyticsService::of(AnalyticsService::Channel::Product).logEvent(name, parameters);
    });
}

// A bool is not a signed integral type, so it falls through to the text branch. Text is trimmed
// before it is cut, so spaces around it do not use up the limit.
Parameter AnalyticsFirebaseBridge::GetParameter(const AnalyticsField& item) {
    const auto convert = [&]<class T>(const T& held) -> Parameter {
        if constexpr (std::same_as<T, std::monostate>)
            return {item.name, std::int64_t{0}};
        else if constexpr (std::signed_integral<T>)
            return {item.name, std::int64_t{held}};
        else if constexpr (std::floating_point<T>)
            return {item.name, double{held}};
        else
            return {item.name, firstCharacters(trim(toText(held)), textLimit)};
    };
    return std::visit(convert, item.value);
}

void AnalyticsVessaLog::Subscrbe() {
    AwakeStatic::Done(typeid(AnalyticsVessaLog));
    // These are set before the sink is first attached, so it passes on no event ahead of them.
    if (Device::info().platform == Platform::IPhone) {
        AnalyticsService& service = AnalyticsService::of(AnalyticsService::Channel::Engine);
        service.limitsUserTracking = true;
        service.sendsDeviceStatistics = false;
    }
    subscribeOnce(&Log);
}

void AnalyticsVessaLog::Log(std::string_view _event, const AnalyticsFields& fields) {
    // The conversion is inside the try as well, because an exception that left this sink would
    // keep the event from the sinks after it.
    try {
        std::vector<Parameter> parameters;
        // Only the screen's name is sent here; other fields of a screen event are dropped, unlike
        // in the bridge.
        if (isScreenEvent(_event, fields))
            parameters.push_back({"screen", screenName(fields)});
        else
            std::ranges::transform(fields, std::back_inserter(parameters), engineParameter);
        AnalyticsService::of(AnalyticsService::Channel::Engine).logEvent(_event, parameters);
    } catch (const std::exception& e) {
        QTXDebugExtensions::Exception(QTXDebug::Analytics, "Vessa Analytics", e);
    }
}

} // namespace qtx
