#pragma once

#include "engine/core/component.hpp"

namespace game {

/// A testers' tool: breaks the left belt of the player's tank off, and mends it on the next call. It does nothing
/// while the car has no belts.
class TrackBreaker final : public engine::Component {
public:
    float linksLast = 20; ///< Seconds that the loose links lie about.

    void toggle();
    bool broken() const { return broken_; }

private:
    bool broken_ = false;
};

} // namespace game
