#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace engine {
class Button;
}

namespace game {

class BounceAttention;
class funStaffManager;
class gameplayManager;

/// Opens the car selection.
class ChangeCarButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    void Initialize(gameplayManager& hub);
};

/// Opens the features panel.
class FeaturesViewButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    void Initialize(funStaffManager& features);
};

/// The minimap's frame, which is also the pause button.
class MinimapView : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    void Initialize(gameplayManager& hub);
};

/// Makes the respawn button bounce for as long as anybody asks for it.
class RespawnButtonAnimation : public engine::Component {
public:
    engine::Ref<BounceAttention> _bounceAttention;

    /// `caller` only tells one request from another.
    void Activate(const engine::Tracked& caller);
    void Deactivate(const engine::Tracked& caller);

private:
    void onCreate() override { showRequests(); }
    void showRequests();

    std::vector<engine::InstanceId> _animationCallers;
};

} // namespace game
