#pragma once

#include "engine/core/component.hpp"
#include "engine/math/curve.hpp"

namespace engine {
class Rigidbody;
class Slider;
} // namespace engine

// Components that push, move, turn or hide their object in one simple way.

namespace game {

/// Keeps pushing a body.
class moveDir : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigid;
    engine::Vec3 dir{0}; ///< In the world.
    float speed = 0;     ///< N, each time.
    bool inv = false;    ///< Pushes 500 times a second, and not once a physics step.

    void move();

private:
    void onStart() override;
    void onPhysicsStep() override;
};

/// Moves straight ahead in small steps.
class moveUpd : public engine::Component {
public:
    float x = 0.00001f; ///< Seconds between steps. Set it: this many are far more than anyone can see.
    float speed = 0;    ///< m/s.

    void move();

private:
    void onStart() override { callEvery(x, &moveUpd::move); }
};

/// Slides along its parent's x axis by a curve, over and over, in step with physics.
class fixedAnimation : public engine::Component {
public:
    engine::Curve curve;      ///< Metres, over 0..1.
    float speed = 0;          ///< Rounds per second.
    float tim = 0;            ///< How far through a round it is.
    engine::Vec3 localPos{0}; ///< Its y and z are kept.
    float delay = 0;          ///< Seconds until it starts.

private:
    void onUpdate() override;
    void onPhysicsStep() override;

    bool started = false;
};

/// Jumps to another place a few frames in.
class posFrameChange : public engine::Component {
public:
    int frameN = 3;         ///< Frames until then.
    engine::Vec3 newPos{0}; ///< Local.

private:
    void onLateUpdate() override;

    bool firstFrame = false; ///< It has jumped.
};

/// Spins in step with physics.
class RotateBehaviourFixed : public engine::Component {
public:
    engine::Vec3 RotationAmount{0}; ///< Degrees per second about its own axes.

private:
    void onPhysicsStep() override;
};

/// Tilts by a slider.
class rotateCannon : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Vec3 rot{0}; ///< Local Euler degrees; x is the slider's value.

private:
    void onUpdate() override;
};

/// Shoves a body the way that this object faces.
class startforce : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;
    float force = 0; ///< N, for one physics step.

    void launch();
};

/// Lets a button or an animation hide its object.
class disableObject : public engine::Component {
public:
    void disableObj();
};

/// Hides its object a while after each time that it is shown.
class deactiveTime : public engine::Component {
public:
    float time = 0; ///< Seconds left.
    float max = 0;  ///< Seconds that it stays from the second time on.

private:
    void onUpdate() override;
};

} // namespace game
