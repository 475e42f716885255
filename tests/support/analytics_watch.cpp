/*
 * Records analytics events as lines of text that a test can compare. The watch installs a sink as
 * the product channel's service, and both share one list, so events logged through the service
 * turn up in the watch's next take.
 */
#include "support/analytics_watch.hpp"

#include "engine/platform/services/analytics_service.hpp"

#include <fmt/format.h>

#include <utility>

namespace support {
namespace {

using engine::AnalyticsService;

// The quotes tell the text "3" from the number 3.
std::string textOf(const std::string& text) {
    return '"' + text + '"';
}

std::string textOf(std::int64_t number) {
    return fmt::to_string(number);
}

// A fixed three decimals, so 0.5 always reads 0.500.
std::string textOf(double number) {
    return fmt::format("{:.3f}", number);
}

class Sink final : public AnalyticsService {
public:
    Sink(std::shared_ptr<std::vector<std::string>> events, bool withDeviceInfo)
        : events_(std::move(events)), withDeviceInfo_(withDeviceInfo) {}

    void logEvent(std::string_view name, const std::vector<Parameter>& parameters) override {
        // Dropped before a line is added, so ignored events leave no trace.
        if (name == screenViewEvent || (name == deviceInfoEvent && !withDeviceInfo_))
            return;
        std::string& line = events_->emplace_back(name);
        for (const Parameter& parameter : parameters)
            std::visit([&](const auto& value) { line += " " + parameter.name + "=" + textOf(value); }, parameter.value);
    }

private:
    static constexpr std::string_view deviceInfoEvent = "DeviceInfo";

    std::shared_ptr<std::vector<std::string>> events_;
    bool withDeviceInfo_;
};

} // namespace

AnalyticsWatch::AnalyticsWatch(bool withDeviceInfo) : events_(std::make_shared<std::vector<std::string>>()) {
    AnalyticsService::install(AnalyticsService::Channel::Product, std::make_unique<Sink>(events_, withDeviceInfo));
}

std::vector<std::string> AnalyticsWatch::take() const {
    // Empties the shared list itself and keeps the pointer, so the sink goes on writing where the
    // next call reads.
    return std::exchange(*events_, {});
}

} // namespace support
