#pragma once

#include "engine/core/component.hpp"

namespace game {

/// Shows a control only while the player's car is within reach of this object, as a stage's start button that would
/// start its lights far out of sight.
class ShownNearCar : public engine::Component {
public:
    engine::Ref<engine::Object> shown;
    float reach = 40; ///< Metres.

private:
    void onUpdate() override;
};

} // namespace game
