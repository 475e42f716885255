#pragma once

#include "content/maps/kit/place.hpp"
#include "engine/core/object.hpp"

namespace game {
class speedMarker;
}

namespace content {

/// The scenario level that a speed camera belongs to; by default none, as on a free-roam map.
struct SpeedMarkerLevel {
    int index = -1;
    engine::Ref<engine::Object> finish; ///< Revealed when the car beats the limit, and hidden again when it does not.
};

/// A gantry across a road `width` metres wide with a glass board of its limit in km/h, which shatters when the car
/// passes it faster. With a limit of 0 it only marks where a speed check begins.
game::speedMarker& addSpeedMarker(engine::Object& parent, const Place& place, float width, int speed,
                                  const SpeedMarkerLevel& level = {});

} // namespace content
