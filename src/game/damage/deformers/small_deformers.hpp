#pragma once

#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class octreeHolderNative;
class softCollisionChecker;

/// A trigger that lists the solid colliders inside it.
class softMeshChecker final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> meshes;
    std::vector<engine::Ref<octreeHolderNative>> octrees;
    engine::Ref<softCollisionChecker> collisionChecker;

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// Bends a mesh along one axis with a sine wave whose height follows a randomly drawn peak along another, blended in
/// by a deform value from 0 to 1.
class softDeform final : public engine::Component {
public:
    enum class Axis { X, Y, Z };

    static constexpr int profileLength = 60;

    Axis DeformAxis = Axis::Y;                                ///< The coordinate that the wave moves.
    engine::Curve Refinecurve;                                ///< The wave's height along `CurveInfluence`, over 0..1.
    Axis CurveInfluence = Axis::X;                            ///< The coordinate that picks the point on `Refinecurve`.
    float Frequency = 1.75f;                                  ///< rad/m.
    float Phaze = 1;                                          ///< rad.
    float PeakMultiplier = 1;                                 ///< Metres at a curve value of 1.
    bool AnimatePhaze = false;                                ///< The phase follows the deform value.
    float AnimationSpeed = 10;                                ///< rad for each unit of deform value.
    std::vector<float> a = std::vector<float>(profileLength); ///< The peak's profile.
    float minMiddle = 0.55f, maxMiddle = 0.8f;                ///< The range of the peak's height.
    float dPeriod = 0.3f;         ///< The most that the profile falls from one entry to the next.
    int icenter = 30;             ///< Where the peak is.
    bool manualIcenter = false;   ///< Keeps `icenter` instead of drawing it.
    engine::Vec2 minMaxIcenter{}; ///< The range of the peak's place, as shares of the profile.
    engine::Curve randomizePeak;  ///< Gets the same keys as `Refinecurve`.
    float offsetMin = 0, offsetMax = 0;
    std::vector<engine::Vec3> timedDeformVertices; ///< The shape that the mesh is given.

    void pickDamagedVertices();
    void assign(std::vector<engine::Vec3> original, std::vector<engine::Vec3> deformed);
    void randomizeCurvePeak();
    void SineWave(float runtimeDeformVal);
    void renull();

    const std::shared_ptr<engine::Mesh>& mesh() const { return deformingMesh; }

private:
    void onCreate() override;
    float coordinate(engine::Vec3 point, Axis axis) const { return point[static_cast<int>(axis)]; }
    std::pair<float, float> extentOf(Axis axis) const;

    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vec3> originalVertices, displacedVertices, damagedVertices;
    float normalized = 0, curveValue = 0;
    float smallestY = 0, largestY = 0, smallestX = 0, largestX = 0, smallestZ = 0, largestZ = 0;
};

} // namespace game
