#include "framework/services/qtx_debug.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/qtx_settings.hpp"

#include <atomic>

namespace qtx::QTXDebugExtensions {
namespace {

// Indexed by value, and the values have a gap.
constexpr std::size_t channelSlots = static_cast<std::size_t>(QTXDebug::Localization) + 1;
constinit std::array<std::atomic<DebugMode>, channelSlots> debugMode{};

std::atomic<DebugMode>& slotOf(QTXDebug channel) {
    return debugMode.at(static_cast<std::size_t>(channel));
}

bool isOnByDefault(QTXDebug channel) {
    switch (channel) {
    case QTXDebug::Audio:
        return QTXSettings::settings().audio_controller_debug;
    case QTXDebug::SceneLoader:
        return QTXSettings::settings().scene_loader_debug;
    case QTXDebug::Analytics:
        return false;
    default:
        return engine::Device::info().isDevelopmentBuild;
    }
}

} // namespace

bool IsEnabled(QTXDebug channel) {
    const DebugMode mode = debugModeOf(channel);
    return mode == DebugMode::Default ? isOnByDefault(channel) : mode == DebugMode::ForcedOn;
}

void SetEnabled(QTXDebug channel, bool on) {
    slotOf(channel) = on ? DebugMode::ForcedOn : DebugMode::ForcedOff;
}

DebugMode debugModeOf(QTXDebug channel) {
    return slotOf(channel);
}

void setDebugModeOfAll(DebugMode mode) {
    for (std::atomic<DebugMode>& slot : debugMode)
        slot = mode;
}

void Log(QTXDebug channel, std::string_view message) {
    if (IsEnabled(channel))
        engine::Log::info("{}{}", GetTag(channel), message);
}

void Log(QTXDebug channel, const std::type_info& target, std::string_view message) {
    if (IsEnabled(channel))
        engine::Log::info("{}{}{}", GetTag(channel), shortTypeName(target), message);
}

void Warning(QTXDebug channel, std::string_view message) {
    engine::Log::warning("{}{}", GetTag(channel), message);
}

void Error(QTXDebug channel, std::string_view message) {
    engine::Log::error("{}{}", GetTag(channel), message);
}

void Exception(QTXDebug channel, std::string_view message, const std::exception& e) {
    CatchedException::Log(GetTag(channel).append(message), e);
}

std::string GetTag(QTXDebug channel) {
    return fmt::format("QTX {} ► ", engine::nameOf(channel));
}

std::string GetColoredTag(std::string_view tag, std::string_view colour) {
    return fmt::format("<color=#{}><b>{} ► </b></color>", colour, tag);
}

} // namespace qtx::QTXDebugExtensions
