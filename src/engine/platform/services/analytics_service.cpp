/*
 * Turns each event into one line of JSON and appends it to a file per channel. `of` looks the
 * channel up in an engine-wide table and makes the local service only if the entry is empty, so
 * one installed earlier is kept. `install` overwrites the entry and destroys the service there,
 * which ends references that `of` gave out; installing null brings a local one back at the next
 * `of`.
 */
#include "engine/platform/services/analytics_service.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/wall_clock.hpp"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct InstalledAnalytics : System {
    std::map<AnalyticsService::Channel, std::unique_ptr<AnalyticsService>> services;
};

std::string toLine(std::string_view name, const std::vector<AnalyticsService::Parameter>& parameters) {
    using Json = nlohmann::ordered_json;
    Json values = Json::object();
    for (const AnalyticsService::Parameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    const Json event{{"time", WallClock::now().toIso()}, {"event", name}, {"parameters", values}};
    // Line breaks inside strings come out escaped, so an event stays on one line. Bytes that are
    // not UTF-8 are replaced, where the default handler would throw.
    return event.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace

AnalyticsService& AnalyticsService::of(Channel channel) {
    std::unique_ptr<AnalyticsService>& service = engineSystem<InstalledAnalytics>().services[channel];
    if (!service)
        service = std::make_unique<LocalAnalytics>(LocalAnalytics::fileOf(channel));
    return *service;
}

void AnalyticsService::install(Channel channel, std::unique_ptr<AnalyticsService> service) {
    engineSystem<InstalledAnalytics>().services[channel] = std::move(service);
}

std::filesystem::path LocalAnalytics::fileOf(Channel channel) {
    return Files::dataFolder() / "analytics" / (channel == Channel::Product ? "product.jsonl" : "engine.jsonl");
}

void LocalAnalytics::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // The flag is touched only after a failed append, so each object warns once at most.
    if (!file_.append(toLine(name, parameters)) && !std::exchange(hasWarned_, true))
        Log::warning("Analytics events are being lost: cannot add to {}", file_.path.string());
}

} // namespace engine
