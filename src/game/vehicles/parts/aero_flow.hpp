#pragma once

#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"

namespace engine {
class LineRenderer;
class Material;
class MeshCollider;
} // namespace engine

namespace game {

class aeroDynamicShower;

/// A showcase of the air flowing over the car: a row of lines in front of it, each of which runs back over the car,
/// hugging its roof and changing colour where the surface turns. It is hidden until switched on; it measures the car
/// once, as the car is then, and draws the lines a frame later.
class aeroBox final : public engine::Component {
public:
    static inline engine::Ref<aeroBox> instace; ///< Of the car created last.

    bool inUpd = false; ///< Draws the lines again in every frame.
    std::vector<engine::Ref<aeroDynamicShower>> showers;
    engine::Vec3 initPos;    ///< In the car; its height is 0.55 m.
    bool combined = false;   ///< The car has been measured.
    bool shouldReDo = false; ///< Draw the lines in the next frame.
    engine::Ref<engine::MeshCollider> mainCollider;

    void calculateAllUpd();
    /// Finds the lines among the children first.
    void calculateAll();

private:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
};

/// One line of the flow.
class aeroDynamicShower final : public engine::Component {
public:
    static constexpr int maxFlowCount = 41; ///< Seven colour keys, one every six points.
    static constexpr int keyCount = 7;

    engine::Ref<engine::MeshCollider> col; ///< The car, as the lines find it.
    int flowCount = maxFlowCount;
    float period = 0.15f; ///< Metres between points, along the line's forward.
    float upVal = 0.05f;  ///< Metres by which the line floats over the car.
    engine::Ref<engine::LineRenderer> line;
    std::shared_ptr<engine::Material> mat;
    float speedOffsetVal = 1; ///< Of the texture along the line, a real second.
    engine::Vec2 offset;
    bool latestY = true; ///< Points that miss the car keep the height of the last that met it.
    std::array<float, keyCount> alphaLine{};
    engine::Color startColor;
    engine::Color startColorCollided;
    engine::Gradient transitColor; ///< Over how sharply the car's surface turns at a key point.
    engine::Gradient normalColor;  ///< Picked at random, off the car.

    // Of the last line drawn.
    std::vector<engine::Vec3> posFlow;      ///< In its own space.
    std::vector<engine::Vec3> posFlowLocal; ///< In the world.
    std::vector<bool> collided;
    engine::Gradient gradient;
    bool firstCollided = false;
    float firstCollidedHeight = 0;

    /// The car's panels and glass as one collider, on a new object beside them.
    engine::MeshCollider& makeFullCollider();
    void calculateFlow();
    static float findDifference(engine::Vec3 a, engine::Vec3 b) { return std::min(distance(a, b), 1.f); }

private:
    void onStart() override { latestY = true; }
    void onLateUpdate() override;

    float xOffsetVal = 0;
    std::array<engine::Vec3, keyCount + 1> normals;
    std::array<float, keyCount + 1> differences{};
};

} // namespace game
