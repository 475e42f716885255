#pragma once

#include "engine/core/object.hpp"

#include <limits>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class Rigidbody;
class Slider;
} // namespace engine

namespace game {

class gameplayManager;

/// A small mesh that falls and sags as a net of points in which every point holds every other at its distance.
class Verlet3 final : public engine::Component {
public:
    struct Point {
        engine::Vec3 curPos;
        engine::Vec3 oldPos;
        bool unmovable = false;
    };
    struct Constraint2 {
        int index0 = 0;
        int index1 = 0;
        float restLength = 0;
    };

    static constexpr float keptMotion = 0.995f;   ///< Of a point's motion from one step to the next.
    static constexpr float lowestRestingY = -110; ///< A point pulled below this stays.

    float gravity = -4.9f;     ///< m/s², along y.
    float softness = 0.00908f; ///< Of each constraint, per pass.
    int m_numPoints = 0;
    std::vector<Point> m_points;
    int m_numConstraints = 0;
    engine::Vec3 m_offset;
    float m_scale = 0;
    std::vector<Constraint2> m_constraints;
    std::shared_ptr<engine::Mesh> mesh;

    void Create();
    void VerletIntegrate(float dt);
    void SatisfyConstraints();
    void UpdateVerts();
    void Draw() { UpdateVerts(); }

private:
    void onStart() override;
    void onUpdate() override;
};

/// A spring between a point on its own body and one on another.
class CustomSpringJoint final : public engine::Component {
public:
    static constexpr float shortest = 1e-5f; ///< Metres under which the two points have no direction.

    engine::Ref<engine::Rigidbody> connectedBody;
    engine::Vec3 anchor{0, 0.5f, 0}; ///< On its own body.
    float spring = 10;               ///< N/m.
    float damper = 0.2f;             ///< N s/m.
    float minDistance = 0;           ///< Metres within which it does not pull.
    float maxDistance = std::numeric_limits<float>::infinity();
    float tolerance = 0.025f;
    float breakForce = std::numeric_limits<float>::infinity(); ///< N; above it the spring goes.
    engine::Vec3 connectedAnchor;                              ///< On the other body.
    engine::Ref<engine::Rigidbody> rb;

private:
    void onStart() override;
    void onPhysicsStep() override;
};

/// A trigger that tells the player's car apart, and does no more.
class grayZone final : public engine::Component {
public:
    engine::Ref<gameplayManager> manager;
    float grayFactor = 0;

    void changeOn() {}
    void changeOff() {}
};

/// Hooks for the controls of a paint screen, which do nothing.
class eventsController final : public engine::Component {
public:
    void processLoadPaint() {}
    void finsihLoadPaint() {}
    void processSavePreview() {}
};

/// Puts its slider at 0.
class changeCanvasSize final : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;

    void change() {}

private:
    void onCreate() override;
};

/// Throws a material's picture from its own object: each frame the material takes the object's world-to-local matrix
/// as "worldToDecalMatrix", so that the picture fills the object's unit cube wherever it is moved.
class TattooSetDecalMatrix final : public engine::Component {
public:
    std::shared_ptr<engine::Material> tattooMaterial;
    engine::Ref<engine::Renderer> renderer; ///< Its own, taken on its first frame.

private:
    void onStart() override;
    void onUpdate() override;
};

/// Tells a material where a plane lies: its object's place, and its turn in degrees.
class displaceSphere final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;
    std::shared_ptr<engine::Material> mat;

private:
    void onStart() override;
    void onUpdate() override;
};

/// Fades its renderer in and out, once every π seconds.
class OscillateAlpha final : public engine::Component {
private:
    void onStart() override;
    void onUpdate() override;

    std::shared_ptr<engine::Material> own_;
};

/// Feeds a wave's speed, frequency and amplitude to a material.
class ShaderScript final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    float Speed = 0;
    float Frequency = 0.302f;
    float Amplitude = 0.46f;

private:
    void onUpdate() override;
};

/// Keeps its renderer's material the same as another renderer's.
class materialCopy final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;

private:
    void onLateUpdate() override;
};

/// Feeds its object's heading to a material, as the first part of a vector.
class materialRot final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    std::string matVar; ///< The vector's name.
    float multi = 1;

private:
    void onUpdate() override;
};

} // namespace game
