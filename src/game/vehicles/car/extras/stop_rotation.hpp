#pragma once

#include "engine/core/component.hpp"

namespace game {

/// On a brake caliper, two levels below a wheel's transform: takes it out of the wheel, so that it steers and leans
/// with the wheel but does not roll. It waits for the first update, as others find the wheel's parts by their places.
class stopRotation : public engine::Component {
public:
    engine::Ref<engine::Transform> holder; ///< The caliper's new parent, beside `wheel`.
    engine::Ref<engine::Transform> wheel;  ///< What spins: on a driven car, the wheel's pivot.

private:
    void onUpdate() override;
    void leaveWheel();
};

} // namespace game
