#include "content/cars/garage_cars.hpp"

#include "content/cars/display_car.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;

namespace {

constexpr float previewFieldOfView = 30;  // Degrees, up and down.
constexpr float previewAspect = 16 / 9.f; // Of the pictures it takes.
constexpr float previewBearing = 35;      // Degrees round from the nose, towards the right.
constexpr float previewElevation = 14;    // Degrees.
// How much of the picture the corners of the car's box may fill: a little more than all, as a body is rounder.
constexpr float previewFill = 1.05f;

/// "Car": the model, its paint on the body and panels, its wheels and its plate, for the garage to dress.
void addGarageCar(Object& root, int id) {
    addDisplayCar(root.addChild("Car"), *carModel(id));
}

/// "Preview camera", which fills its picture with the car standing at the origin, seen from its front quarter.
void addPreviewRig(Object& root, int id) {
    const CarRecord& record = *carModel(id)->record;
    const BodyShape& shape = record.shape;
    // A tank's gun reaches past its nose.
    const float nose =
        record.tank ? std::max(shape.noseZ(), record.tank->turretZ + record.tank->gunLength) : shape.noseZ();
    // Spread wings stand out from the sides.
    const float width = outerWidth(record) + (record.flight ? 2 * record.flight->span : 0);
    const float height = outerHeight(record);
    const Vec3 middle{0, height * 0.45f, (nose + shape.tailZ()) / 2};

    // Near enough that the corners of the car's box fill the picture.
    const Vec3 back = fromEuler(-previewElevation, previewBearing, 0) * Axis::forward; // From the car to the eye.
    const Quat view = lookRotation(-back);
    const Vec3 right = view * Axis::right, up = view * Axis::up;
    const float halfHeight = std::tan(glm::radians(previewFieldOfView / 2)) * previewFill;
    const float halfWidth = halfHeight * previewAspect;
    float away = 0;
    for (const float x : {-width / 2, width / 2})
        for (const float y : {0.0f, height})
            for (const float z : {shape.tailZ(), nose}) {
                const Vec3 corner = Vec3(x, y, z) - middle;
                const float depth = dot(corner, back); // Nearer the eye than the middle.
                away = std::max({away, std::abs(dot(corner, right)) / halfWidth + depth,
                                 std::abs(dot(corner, up)) / halfHeight + depth});
            }
    const Vec3 eye = middle + back * away;

    Object& object = root.addChild("Preview camera");
    object.transform().setLocalPose({eye, lookRotation(middle - eye)});
    auto& camera = object.add<Camera>();
    camera.fieldOfView = previewFieldOfView;
    camera.farClip = away * 4;
}

} // namespace

void registerGarageCars() {
    for (const int id : carIds()) {
        Resources::addPrefab(garageCarPath(id), [id](Object& root) { addGarageCar(root, id); });
        Resources::addPrefab(previewRigPath(id), [id](Object& root) { addPreviewRig(root, id); });
    }
}

std::string garageCarPath(int id) {
    return fmt::format("garage/car{}", id);
}

std::string previewRigPath(int id) {
    return fmt::format("preview/screen{}", id);
}

} // namespace content
