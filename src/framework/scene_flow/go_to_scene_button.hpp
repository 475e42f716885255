#pragma once

#include "framework/dialogs/buttons/pointer_click_base.hpp"
#include "framework/scene_flow/scenes.hpp"

namespace qtx {

/// Starts a transition when it is clicked.
class GoToSceneButton : public PointerClickBase {
public:
    std::string safeTarget;       ///< A scene's name; if empty, `target` counts.
    bool resetGameMode = false;   ///< Sets the analytics' game mode back to 0.
    Scenes target = Scenes::None; ///< Only for the values that are named as their scene is.

private:
    void Click(const engine::PointerEvent&) override;
};

} // namespace qtx
