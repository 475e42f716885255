/*
 * Draws the surroundings of an object into six square textures by turning one hidden camera along
 * each axis in turn. `RenderProbe` passes the probe's settings to that camera on each call, and
 * `eye` makes the camera when it is first needed.
 */
#include "engine/render/reflection_probe.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

struct Facing {
    Vec3 forward;
    Vec3 up;
};

// The order is that of `faces_`. Looking along y needs another up than `Axis::up`, which would be
// parallel to the view and leave its roll open.
constexpr std::array<Facing, ReflectionProbe::faceCount> facings{{
    {Axis::right, Axis::up},
    {-Axis::right, Axis::up},
    {Axis::up, -Axis::forward},
    {-Axis::up, Axis::forward},
    {Axis::forward, Axis::up},
    {-Axis::forward, Axis::up},
}};

} // namespace

void ReflectionProbe::RenderProbe() {
    if (!Graphics::current())
        return;
    Camera& camera = eye();
    camera.nearClip = nearClip;
    camera.farClip = farClip;
    camera.cullingMask = cullingMask;
    for (int face = 0; face < faceCount; ++face) {
        std::shared_ptr<RenderTexture>& target = faces_[face];
        // Textures of the right size are drawn over, so a caller that holds one sees the new
        // picture; a new resolution replaces them.
        if (!target || target->width() != resolution)
            target = std::make_shared<RenderTexture>(resolution, resolution);
        camera.transform().setRotation(lookRotation(facings[face].forward, facings[face].up));
        camera.target = target;
        camera.render();
    }
}

Camera& ReflectionProbe::eye() {
    if (!eye_) {
        Object& holder = object().addChild("Probe eye");
        auto& camera = holder.add<Camera>();
        // Drawn only when asked.
        camera.setEnabled(false);
        // Six square views of 90 degrees meet at their edges without gap or overlap.
        camera.fieldOfView = 90;
        eye_ = camera;
    }
    return *eye_;
}

} // namespace engine
