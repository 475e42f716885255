#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The banners of a race's end. They stand on a canvas of their own, for they show while the HUD's main canvas is off.
class RaceWithBotScenatioPanelsView : public engine::Component {
public:
    engine::Ref<engine::Object> defeat;
    engine::Ref<engine::Object> victory;
};

} // namespace game
