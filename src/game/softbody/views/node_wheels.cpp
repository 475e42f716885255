/*
 * Late in the frame, projects the four wheel arches and the wheels that left them from the world
 * onto the canvas, puts a marker at both ends and joins them with a line. The deformation test
 * supplies the poses and says which wheels are off; the marks of the others are hidden.
 */
#include "game/softbody/views/node_wheels.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "game/damage/deformation_test.hpp"

namespace game {

using namespace engine;

void nodeWheels::onLateUpdate() {
    const Camera* cam = Camera::main();
    const deformationTest* deform = deformationTest::instance.get();
    if (!cam || !deform)
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool shown = deform->pooledWheel[i] && deform->canPoolWheels;
        if (shown) {
            const Vec3 arch = cam->worldToViewport(deform->wheels[i]->drawnPose().position);
            const Vec3 wheel = cam->worldToViewport(deform->wheelsModelsRigid[i]->transform().drawnPose().position);
            // Viewport coordinates run from 0 to 1, but anchored positions count from the centre:
            // on a canvas 1920 wide, x = 0.75 gives (0.75 - 0.5) * 1920 = 480.
            points[i]->setAnchoredPosition((Vec2(arch) - 0.5f) * canvasRectT->size());
            detachedPoints[i]->setAnchoredPosition((Vec2(wheel) - 0.5f) * canvasRectT->size());
            detachedLines[i]->setPoints({points[i]->anchoredPosition(), detachedPoints[i]->anchoredPosition()});
            shown = arch.z > 0 && wheel.z > 0; // What is behind the camera would be marked at its mirror image.
        }
        points[i]->object().setActive(shown);
        detachedPoints[i]->object().setActive(shown);
        detachedLines[i]->object().setActive(shown);
    }
}

} // namespace game
