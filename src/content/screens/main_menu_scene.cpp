/*
 * Defines the scene "MainMenu", whose builder does nothing but add the menu's sound.
 */
#include "content/screens/main_menu_scene.hpp"

#include "content/sounds/scene_sound.hpp"
#include "engine/core/scene.hpp"

namespace content {

void registerMainMenuScene() {
    engine::Scene::define("MainMenu", [] { addMenuSound(); });
}

} // namespace content
