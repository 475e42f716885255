#pragma once

#include <string_view>

namespace qtx {

enum class LogType { DEFAULT = 0, ANALYTICS = 1 };

/// The game's own trace lines. They are silent on purpose: what must be seen goes to `engine::Log`.
namespace Logger {

inline void Log(std::string_view /*log*/, LogType = LogType::DEFAULT) {}
inline void LogWarning(std::string_view /*log*/, LogType = LogType::DEFAULT) {}
inline void LogError(std::string_view /*log*/, LogType = LogType::DEFAULT) {}

} // namespace Logger
} // namespace qtx
