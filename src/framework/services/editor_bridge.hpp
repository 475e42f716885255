#pragma once

#include "engine/platform/device.hpp"

/// Where the game is running, for code that behaves differently under an editor.
namespace qtx::EditorBridge {

inline bool isEditor() {
    return engine::Device::info().isEditor();
}

inline engine::Platform GetTargetPlatform() {
    return engine::Device::info().platform;
}

/// The application's identifier, which is the same on every platform.
inline std::string GetApplicationBundle(engine::Platform) {
    return engine::Device::info().applicationId;
}

} // namespace qtx::EditorBridge
