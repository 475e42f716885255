#pragma once

#include "engine/math/vector.hpp"

namespace engine {
class Camera;
}

/// The edges of an orthographic camera's picture, in the world. Without a camera, all but `FindCamera` throw.
namespace qtx::GetScreen {

/// The main camera, else the one named "Main Camera", else the first; null if there is none.
engine::Camera* FindCamera();
engine::Camera& camera();

engine::Vec3 ScreenToWorldPoint(engine::Vec3 point);
engine::Vec3 WorldToScreenPoint(engine::Vec3 point);

// The bottom left and top right corners, at the camera's own depth.
engine::Vec3 MinWorld(const engine::Camera& cam);
engine::Vec3 MaxWorld(const engine::Camera& cam);

float left();
float right();
float bottom();
float top();
float width();
float height();

} // namespace qtx::GetScreen
