#include "content/cars/car_record.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/render/environment.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/hud/headlights_button.hpp"
#include "game/hud/hinge_motor_button.hpp"
#include "game/hud/tween_step_button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <fmt/format.h>

namespace lab {
namespace {

using namespace engine;

struct Angle {
    const char* name;
    float bearing;   ///< Degrees clockwise from the car's nose.
    float elevation; ///< Degrees.
};

constexpr std::array<Angle, 7> angles{{
    {"front", 0, 6},
    {"front_right", 38, 12},
    {"right", 90, 4},
    {"rear", 180, 8},
    {"rear_left", 218, 14},
    {"left", 270, 4},
    {"top", 90, 85},
}};

/// The camera button leads through these from the view that a scene starts in, and then back to it.
constexpr int playerViews = 4;

void look(const Options& options) {
    if (options.shots.empty())
        throw std::invalid_argument("look needs a folder for its pictures: --shots DIR");
    Rig rig(options, content::gridmap::sceneName);
    const auto report = [&](const std::filesystem::path& picture) {
        Report("look", options).add("picture", picture.string()).add("errors", rig.errors()).print();
    };

    constexpr float lengthsAway = 1.5f;
    const content::BodyShape& shape = content::carRecord(options.car)->shape;
    const Vec3 middle(0, content::boundsOf(shape.belt).center().y * 0.75f, (shape.noseZ() + shape.tailZ()) / 2);
    const float away = lengthsAway * (shape.noseZ() - shape.tailZ());
    const auto shootFrom = [&](const Angle& angle, std::string_view suffix = "") {
        const Vec3 eye = middle + fromEuler(-angle.elevation, angle.bearing, 0) * Axis::forward * away;
        report(rig.shoot(fmt::format("car{}_{}{}", options.car, angle.name, suffix), {eye, middle}));
    };
    for (const Angle& angle : angles)
        shootFrom(angle);
    // A car whose headlamps turn up out of the hood is seen once more with its headlights on, by the HUD's switch.
    const content::CarRecord& record = *content::carRecord(options.car);
    if (record.popUpLights) {
        game::HeadlightsButton& lights = *Object::findAny<game::HeadlightsButton>(Inactive::Include);
        lights.click();
        rig.run(1);
        for (const Angle& angle : {angles[0], angles[1], angles[2]})
            shootFrom(angle, "_lights");
        // And by night, with them on and then off.
        std::vector<Object*> days;
        for (SceneEnvironment* day : Object::findAll<SceneEnvironment>()) {
            days.push_back(&day->object());
            day->object().setActive(false);
        }
        Object& night = Object::create("Night");
        addDaylight(night, Daylight::Night);
        rig.run(0.2f);
        shootFrom(angles[1], "_lights_night");
        lights.click();
        rig.run(1);
        shootFrom(angles[1], "_night");
        night.destroyNow();
        for (Object* day : days)
            day->setActive(true);
    }

    // One with moving parts, once more with them moved by their HUD button, as far as they go in a few seconds.
    if (record.stepParts || record.motorParts) {
        if (record.stepParts)
            Object::findAny<game::TweenStepButton>(Inactive::Include)->OnClick();
        if (record.motorParts)
            Object::findAny<game::HingeMotorButton>(Inactive::Include)->click();
        rig.run(2.5f);
        for (const Angle& angle : {angles[1], angles[2], angles[4]})
            shootFrom(angle, "_moved");
        rig.place(rig.car().transform().pose());
    }

    for (int view = 0; view < playerViews; ++view) {
        report(rig.shoot(fmt::format("car{}_view{}", options.car, view)));
        game::cameraChange::OnClick.raise();
        rig.run(1);
    }

    // Then the driving camera's modes, as a gamepad steps through them, back to the chase.
    game::QVL_Camera& camera = *game::gameplayManager::instance->cam;
    do {
        camera.ChangeCamera();
        rig.run(1.5f);
        report(rig.shoot(fmt::format("car{}_mode{}", options.car, static_cast<int>(camera.cameraMode))));
    } while (camera.cameraMode != game::QVL_Camera::CameraMode::TPS);
}

} // namespace

Command lookCommand() {
    return {"look",
            "Saves pictures of a car from all sides, in each of the player's views and in each of the camera's modes",
            &look};
}

} // namespace lab
