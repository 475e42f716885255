#pragma once

#include "engine/core/component.hpp"

// Components that keep their object turned towards something.

namespace game {

/// Faces a target; without one, the camera that draws the clouds.
class lookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

private:
    void onUpdate() override;
};

/// Faces a target once everything has moved.
class lookAtForward : public engine::Component {
public:
    engine::Ref<engine::Transform> at;
    bool useAxis = false; ///< Takes the way that it faced before as up.

private:
    void onLateUpdate() override;
};

/// Only nods towards a target.
class lookAtX : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

private:
    void onUpdate() override;
};

/// Faces a target, or is a small sign that faces the camera.
class LookAtBehaviour : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    bool cam = false; ///< Its first child is such a sign.

private:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
};

} // namespace game
