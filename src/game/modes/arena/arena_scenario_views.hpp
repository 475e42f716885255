#pragma once

#include "game/modes/arena/arena_controller.hpp"

#include <memory>

namespace engine {
class SpriteImage;
class Text;
} // namespace engine

/// The bar of the cars destroyed in an arena level against its target.
class ArenaScenarioProgressBar : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::SpriteImage> _filler; ///< Filled to the share destroyed.

    void Initialize(std::shared_ptr<game::ArenaPlayerProgressProvider::ArenaPlayerProgress> progress);
    void Show() { object().setActive(true); }
    void UpdateText();

private:
    void onDestroy() override;

    std::shared_ptr<game::ArenaPlayerProgressProvider::ArenaPlayerProgress> _arenaPlayerProgress;
};

namespace game {

/// The banner of a won arena level, which swells in a second after the win.
class ArenaScenarioWinView : public engine::Component {
public:
    void Show();
};

} // namespace game
