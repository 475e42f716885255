#include "content/screens/main_menu_scene.hpp"

#include "engine/core/scene.hpp"

namespace content {

void registerMainMenuScene() {
    engine::Scene::define("MainMenu", [] {});
}

} // namespace content
