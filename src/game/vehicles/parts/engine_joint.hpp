#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The mount of the player's engine.
class engineJoint final : public engine::Component {
public:
    static inline engine::Ref<engineJoint> instance;

    bool engineKilled = false; ///< Damaged beyond starting, until the car is repaired.

private:
    void onCreate() override { instance = this; }
};

} // namespace game
