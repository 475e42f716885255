#pragma once

namespace game {

/// The parts of the damage indicator, in the order of its images.
enum class DamagedPart {
    FrontBumper,
    LeftFender,
    RightFender,
    Radiator,
    Engine,
    LeftDoor,
    RightDoor,
    BackBumper,
    WheelFL,
    WheelFR,
    WheelRL,
    WheelRR,
};

enum class DamageLevel { Intact, Hit, Lost };

constexpr DamagedPart wheelPart(int wheel) {
    return static_cast<DamagedPart>(static_cast<int>(DamagedPart::WheelFL) + wheel);
}

} // namespace game
