#pragma once

#include "content/maps/gameplay_scene.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"

namespace support {

/// The real car and cameras on bare, level ground at height 0. The car starts at `start`, facing along z; its record
/// asks for the chase camera 7 m behind and 2 m above.
class CameraScene : public Game {
public:
    static constexpr engine::Vec3 start{100, 0, -200};

    CameraScene() : Game({.build = &build}) {
        game::CarData& record = context().CarsData->GetCarData(session().CurCar);
        record.distCam = 7;
        record.heightCam = 2;
    }

    game::gameplayManager& hub() const { return *game::gameplayManager::instance; }
    game::QVL_CarControllerV3& car() const { return *hub().car; }
    game::QVL_Camera& rig() const { return *hub().cam; }
    engine::Camera& camera() const { return *hub().camMain; }
    game::CameraChangeViewController& switcher() const {
        return *engine::Object::findAny<game::CameraChangeViewController>();
    }
    /// Where the main camera is drawn from, in the drawn car's space.
    engine::Vec3 eye() const {
        return car().transform().drawnPose().toLocal(camera().transform().drawnPose().position);
    }

    /// Pins the car at the start with its controller off, so that the test says what it reports, and lets the cameras
    /// settle.
    void freezeCar() {
        runFrames(2);
        car().setEnabled(false);
        car().speed = 0;
        car().rigid->setKinematic(true);
        car().transform().setPose({start, engine::Quat()});
        run(4s);
    }

private:
    static void build() {
        addBlock({0, -1, 0}, {2000, 2, 2000});
        game::gameplayManager& hub = content::addGameplay();
        hub._useCustomSpawnPoint = true;
        hub._customSpawnPoint = engine::Object::create("Start").transform();
        hub._customSpawnPoint->setPosition(start + engine::Axis::up * 0.05f);
    }
};

} // namespace support
