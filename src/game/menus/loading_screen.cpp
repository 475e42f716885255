/*
 * Builds one overlay from its prefab on first use and lets it outlive scene changes, so that later
 * calls reuse the same object.
 */
#include "game/menus/loading_screen.hpp"

#include "engine/core/resources.hpp"

namespace game {

void LoadingScreen::Initialization() {
    if (_loadingScreen)
        return;
    _loadingScreen = engine::Resources::prefab(prefabPath).instantiate();
    _loadingScreen->keepAcrossScenes();
    _loadingScreen->setActive(false);
}

void LoadingScreen::ShowLoadScreen(bool flag) {
    Initialization();
    _loadingScreen->setActive(flag);
}

} // namespace game
