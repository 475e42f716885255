/*
 * Keeps running cameras in a shared list and does the geometry between world, viewport and screen.
 * `halfSizeAt` is the base: the conversions, the rays and the orthographic projection derive from
 * it, and it takes its aspect from `pixelRect`. `view` packs the drawn pose, matrix and frustum
 * together for drawing.
 */
#include "engine/render/camera.hpp"

#include "engine/platform/screen.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/texture.hpp"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : engineSystem<RenderLists>().cameras)
        if (camera->object().tag == mainTag)
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::all() {
    std::vector<Camera*> cameras = engineSystem<RenderLists>().cameras;
    // Sorts a copy, leaving the shared list in the order of enabling, which also settles ties.
    // `!target` is false for a camera with a target, and false sorts first.
    std::ranges::stable_sort(cameras, {}, [](const Camera* each) { return std::pair(!each->target, each->depth); });
    return cameras;
}

Rect Camera::pixelRect() const {
    const Vec2 size = target ? Vec2(target->size()) : Vec2(Screen::size());
    // A viewport from (0.5, 0) to (1, 1) on a 1920 x 1080 screen gives (960, 0) to (1920, 1080).
    return {viewport.min * size, viewport.max * size};
}

float Camera::aspect() const {
    // At least one pixel each way, so that an empty viewport does not divide by zero.
    const Vec2 size = max(pixelRect().size(), 1.f);
    return size.x / size.y;
}

Vec2 Camera::halfSizeAt(float distance) const {
    // With a field of view of 60 degrees, 10 m ahead, this is 10 * tan(30°), about 5.77 m. An
    // orthographic camera ignores the distance.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * degToRad / 2);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToViewport(Vec3 point) const {
    const Vec3 local = transform().pose().toLocal(point);
    const Vec2 half = halfSizeAt(local.z);
    // In perspective the half size is zero level with the eye, so x and y are given as 0 there.
    // Behind the camera z is negative and x and y come out mirrored, so check z first.
    return {half.y != 0 ? Vec2(local) / half * 0.5f + 0.5f : Vec2(0), local.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    return transform().pose().toWorld({(Vec2(point) * 2.f - 1.f) * halfSizeAt(point.z), point.z});
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    const Vec3 inViewport = worldToViewport(point);
    const Rect pixels = pixelRect();
    return {pixels.min + Vec2(inViewport) * pixels.size(), inViewport.z};
}

Vec3 Camera::screenToWorld(Vec3 point) const {
    return viewportToWorld({screenToViewport(point), point.z});
}

Ray Camera::viewportRay(Vec2 point) const {
    // One metre ahead the half size is the slope of the ray, so z is 1. Orthographic rays are
    // parallel and differ in their start alone.
    const Vec3 heading = orthographic ? Axis::forward : Vec3((point * 2.f - 1.f) * halfSizeAt(1), 1);
    return {viewportToWorld({point, nearClip}), transform().rotation() * normalized(heading)};
}

Ray Camera::screenRay(Vec2 point) const {
    return viewportRay(screenToViewport(point));
}

Vec2 Camera::screenToViewport(Vec2 point) const {
    const Rect pixels = pixelRect();
    return (point - pixels.min) / max(pixels.size(), 1.f);
}

Mat4 Camera::projection() const {
    // Left-handed because the camera looks along +z; depth runs from -1 to 1, as OpenGL clips it.
    if (!orthographic)
        return glm::perspectiveLH_NO(fieldOfView * degToRad, aspect(), nearClip, farClip);
    const Vec2 half = halfSizeAt(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

View Camera::view() const {
    const Pose pose = transform().drawnPose();
    const Mat4 worldToClip = projection() * pose.inverse().matrix();
    return {pose, worldToClip, Frustum(worldToClip), pixelRect().size(), orthographic};
}

// The distance is to the nearest point of the bounds, so a large thing is kept while some of it is
// within the limit. `layer` indexes 32 distances and must be 0 to 31.
bool Camera::reaches(int layer, const Bounds& bounds, Vec3 eye) const {
    const float limit = layerCullDistances[layer];
    return (cullingMask & layerMask(layer)) &&
           (limit <= 0 || lengthSquared(bounds.closestPoint(eye) - eye) <= square(limit));
}

void Camera::render() {
    if (Graphics* graphics = Graphics::current(); graphics && target)
        graphics->render(*this);
}

void Camera::onEnable() {
    engineSystem<RenderLists>().cameras.push_back(this);
}

void Camera::onDisable() {
    // The list holds bare pointers, so a camera must leave it before it is destroyed.
    std::erase(engineSystem<RenderLists>().cameras, this);
}

} // namespace engine
