#pragma once

#include "engine/core/object.hpp"
#include "engine/math/vector.hpp"

namespace game {

class copyPosition;

/// Fits a suspension model, for the x-ray view, to one axle of the car that it is under.
class suspensionAutoPos : public engine::Component {
public:
    bool front = false;                  ///< Which axle.
    int type = 0;                        ///< Which of the three models it is.
    engine::Ref<copyPosition> flHolder;  ///< Follows the left wheel.
    engine::Ref<copyPosition> frHolder;  ///< Follows the right wheel.
    engine::Ref<engine::Transform> beam; ///< Of a rigid axle; else empty.

    /// Puts the model where its type says, from the middle of the axle.
    void place();
    /// From the middle of an axle to the origin of a model of that type, in the car's space, at scale 1.
    static engine::Vec3 originOffset(int type, bool front);
};

/// Wires a new body into a copy of another car's template. Its object lies three levels below the car's root. Its
/// first four children mark the wheels, and its last holds the parts.
class carsetup : public engine::Component {
public:
    void setup();
};

} // namespace game
