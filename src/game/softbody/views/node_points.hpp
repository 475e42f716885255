#pragma once

#include "engine/core/object.hpp"

namespace game {

/// Picks random vertices of one of the car's meshes, as places for markers.
class nodePoints final : public engine::Component {
public:
    bool body = false, hood = false, frontBumper = false, backBumper = false; ///< Which mesh; the last one set counts.
    std::vector<int> randomNodes;    ///< As many as are wanted; they become the vertices' indices.
    std::vector<engine::Vec3> poses; ///< Those vertices at rest.

    engine::Vec3 planePoint;
    engine::Vec3 planeNormal;
    float splashMinDist = 0;     ///< Metres from the plane within which a point spreads.
    float splashDeformation = 0; ///< 0..1: how much of the spread is held back.
    float splashAmplitude = 0;   ///< Metres.

    /// Where a point of a surface goes when that is squashed against the plane.
    engine::Vec3 Splash(engine::Vec3 position, engine::Vec3 normal) const;

private:
    void onStart() override;
};

} // namespace game
