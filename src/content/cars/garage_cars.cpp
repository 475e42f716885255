#include "content/cars/garage_cars.hpp"

#include "content/cars/display_car.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/material.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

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

/// The paint shop knows the wheels' pieces by these words in their names.
void nameWheelPieces(Transform& part) {
    if (part.object().name == "rim")
        part.object().name = "Rim";
    else if (part.object().name == "tyre")
        part.object().name = "Rubber";
    for (Transform* child : part.children())
        nameWheelPieces(*child);
}

/// "Car": the model, its paint on the body and panels, its wheels and its plate, for the paint shop to dress. All its
/// paint is one material, whose decal layer is the catalogue's blank picture.
void addGarageCar(Object& root, int id) {
    const CarModel& model = *carModel(id);
    CarMaterials materials(model);
    const MaterialPtr paint = materials[Surface::Paint] = materials[Surface::Paint]->copy();
    paint->setTexture("_Decal", game::GameContext::Instance->CarsData->clearTexture);
    Object& car = root.addChild("Car");
    addDisplayCar(car, model, materials);
    nameWheelPieces(car.transform());
    auto& holder = root.add<game::paintHolder>();
    holder.bodyPaint = paint;
    if (Transform* plate = car.transform().find("plate text"))
        holder.plate = plate->object().require<TextMesh>();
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

    // The paint shop wakes it only to take its picture.
    root.setActive(false);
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
