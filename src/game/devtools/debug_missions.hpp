#pragma once

#include "engine/core/object.hpp"

#include <vector>

namespace engine {
class Button;
class Dropdown;
} // namespace engine

namespace game {

class missionMarker;

/// A developer's panel that puts the player's car at any mission marker of the scene. It starts hidden, and stays so
/// in a scene without markers.
class DebugMissionsController final : public engine::Component {
public:
    engine::Ref<engine::Button> _spawnButton;
    engine::Ref<engine::Dropdown> _missionsDropdown;
    std::vector<engine::Ref<missionMarker>> _missionMarkers; ///< By mission index.

    /// Two metres above the chosen marker, keeping the car's heading and speed.
    void Spawn();

private:
    void onCreate() override;
};

} // namespace game
