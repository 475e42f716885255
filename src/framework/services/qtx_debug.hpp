#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <cstdint>
#include <exception>
#include <typeinfo>

namespace qtx {

/// The framework's log channels.
enum class QTXDebug {
    Game = 0,
    ADS = 1,
    Audio = 2,
    Analytics = 3,
    AssetBundles = 4,
    SceneLoader = 6,
    Localization = 7
};

constexpr auto enumNames(QTXDebug) {
    using enum QTXDebug;
    return std::to_array<engine::EnumName<QTXDebug>>({{Game, "Game"},
                                                      {ADS, "ADS"},
                                                      {Audio, "Audio"},
                                                      {Analytics, "Analytics"},
                                                      {AssetBundles, "AssetBundles"},
                                                      {SceneLoader, "SceneLoader"},
                                                      {Localization, "Localization"}});
}

/// Writes to the log under a channel's tag: info lines only while the channel is on, the others always.
namespace QTXDebugExtensions {

enum class DebugMode : std::uint8_t { Default = 0, ForcedOn = 1, ForcedOff = 2 };

/// Unless forced: `Audio` and `SceneLoader` follow the project settings, `Analytics` is off, and the rest are on in a
/// development build.
bool IsEnabled(QTXDebug channel);
void SetEnabled(QTXDebug channel, bool on);

// For the hidden menu's "Debug QTX" switch.
DebugMode debugModeOf(QTXDebug channel);
void setDebugModeOfAll(DebugMode mode);

void Log(QTXDebug channel, std::string_view message);
/// Puts the short name of the class, `typeid(*this)`, straight before the message.
void Log(QTXDebug channel, const std::type_info& target, std::string_view message);
void Warning(QTXDebug channel, std::string_view message);
void Error(QTXDebug channel, std::string_view message);
void Exception(QTXDebug channel, std::string_view message, const std::exception& e);

/// "QTX SceneLoader ► ".
std::string GetTag(QTXDebug channel);
/// A tag in rich text; `colour` is "RRGGBB".
std::string GetColoredTag(std::string_view tag, std::string_view colour);

} // namespace QTXDebugExtensions
} // namespace qtx
