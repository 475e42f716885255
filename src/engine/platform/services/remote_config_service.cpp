/*
 * Answers lookups from two layers of texts, what the operator last supplied and then the defaults.
 * `fetchAndActivate` has the virtual `fetch` fill a separate map and moves it in only on success,
 * so a throw leaves the old values in force. The local service fills that map from a JSON file.
 */
#include "engine/platform/services/remote_config_service.hpp"

#include "engine/core/system.hpp"
#include "engine/platform/files.hpp"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

struct InstalledRemoteConfig : System {
    std::unique_ptr<RemoteConfigService> service;
};

// Stops descending once `levels` is used up, so its own recursion is bounded too. With 1 level,
// [1] passes and [[1]] is too deep.
bool isDeeperThan(const Json& json, int levels) {
    const auto isTooDeep = [levels](const Json& inner) { return isDeeperThan(inner, levels - 1); };
    return json.is_structured() && (levels == 0 || std::any_of(json.begin(), json.end(), isTooDeep));
}

} // namespace

RemoteConfigService& RemoteConfigService::current() {
    std::unique_ptr<RemoteConfigService>& service = engineSystem<InstalledRemoteConfig>().service;
    if (!service)
        service = std::make_unique<LocalRemoteConfig>(LocalRemoteConfig::usualFile());
    return *service;
}

void RemoteConfigService::install(std::unique_ptr<RemoteConfigService> service) {
    engineSystem<InstalledRemoteConfig>().service = std::move(service);
}

Routine RemoteConfigService::fetchAndActivate() {
    const Instant now = WallClock::now();
    const std::chrono::milliseconds interval(settings.minimumFetchInterval);
    // A clock that was set back makes `now` the earlier time, and then the fetch is made again. An
    // interval of 0 holds nothing back.
    if (lastFetch_.succeeded && now >= lastFetch_.time && now - lastFetch_.time < interval)
        co_return;

    // Recorded as failed before the wait, because a throw from `fetch` skips the last line. A
    // failed attempt therefore does not hold back the next one.
    lastFetch_ = {.succeeded = false, .time = now};
    Texts fetched;
    co_await fetch(fetched);
    // Replaces the whole map, so a key that the operator has removed falls back to its default.
    remote_ = std::move(fetched);
    lastFetch_.succeeded = true;
}

RemoteConfigService::Value RemoteConfigService::value(std::string_view key) const {
    if (const auto found = remote_.find(key); found != remote_.end())
        return {found->second, Source::Remote};
    if (const auto found = defaults.find(key); found != defaults.end())
        return {found->second, Source::Default};
    return {};
}

std::map<std::string, RemoteConfigService::Value> RemoteConfigService::allValues() const {
    std::map<std::string, Value> values;
    // The maps only supply the keys; `value` picks the text, so their order does not matter.
    for (const Texts* texts : {&defaults, &remote_})
        for (const auto& [key, text] : *texts)
            values[key] = value(key);
    return values;
}

std::filesystem::path LocalRemoteConfig::usualFile() {
    return Files::dataFolder() / "remote_config.json";
}

bool LocalRemoteConfig::isReachable() const {
    return Files::exists(file_);
}

Routine LocalRemoteConfig::fetch(Texts& texts) {
    co_await nextFrame();
    texts = read(*Files::read(file_, sizeLimit), file_.string());
}

RemoteConfigService::Texts LocalRemoteConfig::read(std::string_view text, std::string_view name) {
    // With exceptions off, bad syntax gives a discarded value, which is no object and so fails the
    // same test as a list or a number.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object())
        throw std::runtime_error(std::string(name) + " is not a JSON object");
    // Writing a value out recurses as deep as the value is.
    if (isDeeperThan(json, depthLimit))
        throw std::runtime_error(std::string(name) + " is nested too deeply");
    Texts texts;
    // The string "on" is kept without its quotes, 90 becomes the text 90, and an object becomes
    // compact JSON.
    for (const auto& [key, value] : json.items())
        texts[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return texts;
}

} // namespace engine
