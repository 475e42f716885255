#pragma once

#include "framework/services/qtx_debug.hpp"

/// The log channel of scene transitions.
namespace qtx::flowLog {

inline void info(std::string_view message) {
    QTXDebugExtensions::Log(QTXDebug::SceneLoader, message);
}

inline void error(std::string_view message) {
    QTXDebugExtensions::Error(QTXDebug::SceneLoader, message);
}

} // namespace qtx::flowLog
