#pragma once

#include "engine/core/object.hpp"

namespace engine {
class MeshFilter;
}

namespace game {

class deformationTest;

/// Picks random vertices of one of the car's deformable meshes, as places for markers, and registers with the damage
/// controller under that mesh.
class nodePoints final : public engine::Component {
public:
    bool body = false, hood = false, frontBumper = false, backBumper = false; ///< Which mesh; the last one set counts.
    std::vector<int> randomNodes;    ///< As many as are wanted; they become the vertices' indices.
    std::vector<engine::Vec3> poses; ///< Those vertices, dented if the car has crashed.

    engine::Vec3 planePoint;
    engine::Vec3 planeNormal;
    float splashMinDist = 0;     ///< Metres from the plane within which a point spreads.
    float splashDeformation = 0; ///< 0..1: how much of the spread is held back.
    float splashAmplitude = 0;   ///< Metres.

    // Found at start.
    engine::Ref<engine::MeshFilter> filter; ///< Of the marked mesh.
    int nArrayInDeform = -1;                ///< Its place among the damage controller's deformable meshes.
    engine::Ref<deformationTest> deform;
    bool haveAny = false; ///< It found its mesh.

    /// Where a point of a surface goes when that is squashed against the plane.
    engine::Vec3 Splash(engine::Vec3 position, engine::Vec3 normal) const;

private:
    void onStart() override;

    /// False if the damage controller has no mesh of that name.
    bool findMesh(const char* name);
    void pickVertices();
};

} // namespace game
