/*
 * Works out the edges of the picture from the camera's position, size and aspect ratio. The edge
 * functions look the camera up on each call and keep no result, so they follow a camera that
 * moves, is resized or is replaced.
 */
#include "framework/dialogs/screen/get_screen.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"

namespace qtx::GetScreen {

using namespace engine;

namespace {

Vec3 halfSize(const Camera& cam) {
    // `orthographicSize` is half the height: a size of 5 at an aspect of 1.6 gives 8 by 5, for a
    // picture 16 wide and 10 high. The zero leaves the corners at the camera's depth.
    return {cam.orthographicSize * cam.aspect(), cam.orthographicSize, 0};
}

} // namespace

Camera* FindCamera() {
    if (Camera* main = Camera::main())
        return main;
    const std::vector<Camera*> all = Camera::all();
    const auto named = std::ranges::find(all, "Main Camera", &Camera::name);
    return named != all.end() ? *named : all.empty() ? nullptr : all.front();
}

Camera& camera() {
    Camera* found = FindCamera();
    if (!found)
        throw std::logic_error("There is no camera to measure the screen by");
    return *found;
}

Vec3 ScreenToWorldPoint(Vec3 point) {
    return camera().screenToWorld(point);
}

Vec3 WorldToScreenPoint(Vec3 point) {
    return camera().worldToScreen(point);
}

Vec3 MinWorld(const Camera& cam) {
    return cam.transform().position() - halfSize(cam);
}

Vec3 MaxWorld(const Camera& cam) {
    return cam.transform().position() + halfSize(cam);
}

float left() {
    return MinWorld(camera()).x;
}

float right() {
    return MaxWorld(camera()).x;
}

float bottom() {
    return MinWorld(camera()).y;
}

float top() {
    return MaxWorld(camera()).y;
}

float width() {
    return 2 * halfSize(camera()).x;
}

float height() {
    return 2 * halfSize(camera()).y;
}

} // namespace qtx::GetScreen
