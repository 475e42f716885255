#pragma once

namespace content {

/// The prefab "LoadingScreen".
void registerLoadingScreen();

} // namespace content
