#pragma once

namespace content {

/// Must be the second scene to be defined: cars know the main menu by its index.
void registerMainMenuScene();

} // namespace content
