/*
 * Steps through the close, far, hood and driver's views by key, button and direct call, and checks
 * what each leaves in the camera, the chase rig and the cabin's reflections. The tests share the
 * switcher of the scene, which begins in the close view, and a change needs frames to pass before
 * the camera's place can be read. Positions from eye() are measured in the car's own axes, so they
 * hold however the car lies.
 */
#include "engine/render/renderer.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/hood_camera.hpp"
#include "game/cameras/reflection_probe_activator.hpp"
#include "support/camera_scene.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsNear;
using enum CameraState;

class Views : public testing::Test, public support::CameraScene {};

TEST_F(Views, KeyAndButtonStepThroughAllFourAndAnnounceEach) {
    run(2s);
    std::vector<CameraState> announced;
    CameraChangeViewController::OnChangeCameraView.add([&](CameraState view) { announced.push_back(view); });
    const auto& cabin = car().object().require<MeshesReflectionProbeActivator>()._meshRendererReflectionProbes;
    const Renderer& dashboard = *cabin.at(0).MeshRenderer;

    support::press(*this, Key::C);
    // The far view shows itself by the rig's smallest field of view, 60 against 35 for the close
    // one.
    EXPECT_EQ(rig().TPSMinimumFOV, 60);

    support::press(*this, Key::C);
    run(1s);
    EXPECT_THAT(car().transform().child(0).pointToLocal(camera().transform().position()),
                IsNear(currentCarData().hoodCamera, 0.001f));
    EXPECT_EQ(camera().fieldOfView, 75);
    EXPECT_TRUE(dashboard.usesReflections);

    cameraChange::instance->change();
    run(1s);
    EXPECT_THAT(eye(), IsNear(currentCarData().driverCamera, 0.001f));
    EXPECT_EQ(camera().fieldOfView, 75);
    // The driver's view is the one in which the dashboard goes without reflections; leaving it
    // must turn them on again.
    EXPECT_FALSE(dashboard.usesReflections);

    cameraChange::instance->change();
    switcher().ResetCamera();
    EXPECT_EQ(rig().TPSMinimumFOV, 35);
    EXPECT_TRUE(dashboard.usesReflections);
    // The last step wraps round from the driver's view to the close one. The reset is announced
    // too, although that view is already in use, hence the repeated entry.
    EXPECT_THAT(announced, testing::ElementsAre(FarCamera, HoodCamera, DriverCamera, CloseCamera, CloseCamera));
}

TEST_F(Views, TheDriversSeatIsInPlaceAtOnceAndAfterTheCarIsCarriedOff) {
    runFrames();
    switcher().ChangeState(DriverCamera);
    runFrames(2);
    EXPECT_THAT(eye(), IsNear(currentCarData().driverCamera, 0.001f));
    // Moving the camera into the cabin must not push the car from its place.
    EXPECT_THAT(car().transform().position(), IsNear(start, 0.1f));

    // The car is carried hundreds of metres away and set tumbling. A camera that eased after it,
    // or lagged by a frame, would leave the seat by more than 2 cm.
    car().transform().setPose({{-300, 5, 40}, fromEuler(0, 120, 30)});
    car().rigid->setVelocity({20, -10, 0});
    car().rigid->setAngularVelocity({3, 4, 2});
    for (int frame = 0; frame < 180; ++frame) {
        runFrames();
        ASSERT_THAT(eye(), IsNear(currentCarData().driverCamera, 0.02f)) << "in frame " << frame << " of a tumble";
    }
}

TEST_F(Views, TheDriverLooksAroundWithinLimitsAndStartsAfreshEachTime) {
    freezeCar();
    switcher().ChangeState(DriverCamera);
    runFrames(3);
    rig().orbitXSpeed = 100;
    // At this speed 300 pixels turn the head 30 degrees, 0.1 to the pixel. The 5000 pixels down
    // run into the limit of 89.
    rig().OnDrag(PointerEvent{.delta = {300, -5000}});
    runFrames();
    EXPECT_THAT(camera().transform().euler(), IsNear(Vec3(89, 30, 0), 0.1f));

    switcher().ChangeState(HoodCamera);
    runFrames(3);
    EXPECT_EQ(camera().transform().localRotation(), Quat());
    // A value beyond the last view ends up as the driver's view. Coming back to it, the head faces
    // forward again and the earlier drag is forgotten.
    switcher().ChangeState(CameraState(5));
    runFrames(3);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), DriverCamera);
    EXPECT_THAT(camera().transform().forward(), IsNear(Axis::forward, 0.001f));
}

TEST_F(Views, TheCameraSurvivesACarChangeFromTheDriversSeat) {
    runFrames(5);
    // Three steps from the close view lead to the driver's, where the camera sits in the car that
    // is about to be replaced.
    for (int i = 0; i < 3; ++i)
        support::press(*this, Key::C);
    hub().ChangeCar();
    run(3s);

    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CloseCamera);
    EXPECT_EQ(rig().playerCar, &car());
    EXPECT_NEAR(camera().fieldOfView, 35, 0.5f);
    EXPECT_NEAR(eye().z, -6.9f, 0.1f);
    // One hood camera in the scene means that the old car's has gone and the new car has not been
    // given two.
    EXPECT_EQ(Object::findAll<QVL_HoodCamera>().size(), 1u);
    switcher().ChangeState(DriverCamera);
    runFrames();
    EXPECT_THAT(eye(), IsNear(currentCarData().driverCamera, 0.001f));
}

TEST_F(Views, TheCabinCanBeLeftToASecondCamera) {
    runFrames();
    // In the driver's view the main camera leaves out the car's layer and its child object is
    // switched on. The close view afterwards shows that both are undone.
    for (const CameraState view : {DriverCamera, CloseCamera}) {
        switcher().ChangeState(view);
        runFrames(3);
        cameraChange::instance->GrassMaskCamera();
        runFrames();
        EXPECT_EQ(camera().cullingMask, view == DriverCamera ? ~layerMask(layers::car) : allLayers);
        EXPECT_EQ(camera().transform().child(0).object().isActive(), view == DriverCamera);
    }
}

} // namespace
