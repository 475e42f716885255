#pragma once

namespace content {

/// The cover of scene transitions, with its loading display.
void registerFadeScreen();
/// The boot scene: nothing but the cover's colour, so that the game comes up without a flash.
void registerInitScene();

} // namespace content
