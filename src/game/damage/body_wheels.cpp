/*
 * Dresses a car's wheels: finds their renderers, gives them shared materials, and fits tyre and
 * rim meshes from a loaded `WheelsTypeData`. The piece lists share one wheel order, so one index
 * means the same wheel in each of them. `findWheels` must come first, then `makeWheelMaterials`,
 * then a tyre type, then a rim, because `setRimsVisuals` reads the loaded type and writes to the
 * shared rim material. `loadSoftTires` later hides the plain tyres behind deformable ones and
 * takes over the rubber material.
 */
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/wheel_displays.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {
namespace {

using namespace engine;

/// The children of a wheel's model, which is child 1 of its wheel transform.
enum WheelPiece { Tyre, Caliper, Disc, Rim };

// The value of `piece` is itself the child index, so the order of the enumerators must match the
// model. The result runs front left, front right, rear left, rear right, then the extra rear
// wheels.
std::vector<Ref<MeshRenderer>> piecesOf(const QVL_CarControllerV3& car, WheelPiece piece) {
    std::vector<Ref<Transform>> wheels{car.FrontLeftWheelTransform, car.FrontRightWheelTransform,
                                       car.RearLeftWheelTransform, car.RearRightWheelTransform};
    wheels.insert(wheels.end(), car.ExtraRearWheelsTransform.begin(), car.ExtraRearWheelsTransform.end());
    std::vector<Ref<MeshRenderer>> pieces;
    for (const Ref<Transform>& wheel : wheels)
        pieces.push_back(wheel->child(1).child(piece).object().require<MeshRenderer>());
    return pieces;
}

/// One copy of the first renderer's material, for all of them.
std::shared_ptr<Material> shareCopy(const std::vector<Ref<MeshRenderer>>& renderers) {
    // An empty list throws here, so the pieces must have been found before.
    std::shared_ptr<Material> copy = renderers.at(0)->material()->copy();
    for (const Ref<MeshRenderer>& renderer : renderers)
        renderer->setMaterial(copy);
    return copy;
}

void show(MeshFilter& piece, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    piece.setMesh(std::move(mesh));
    piece.object().require<MeshRenderer>().setMaterial(std::move(material));
}

void grow(const Component& piece, Vec3 factor) {
    piece.transform().setLocalScale(piece.transform().localScale() * factor);
}

} // namespace

void bodyMesh::findWheels() {
    // The three lists are filled together, so an empty `rims` stands for all of them; lists that
    // are already filled are kept. The discs are looked up again on each call.
    if (rims.empty()) {
        rims = piecesOf(*car, Rim);
        rubbers = piecesOf(*car, Tyre);
        calipers = piecesOf(*car, Caliper);
    }
    discs_ = piecesOf(*car, Disc);
}

void bodyMesh::makeWheelMaterials() {
    rimsMat = shareCopy(rims);
    caliperMat = shareCopy(calipers);
    // Counts by `disc`, not by `discs_`, so the car needs at least as many wheels as `disc` has
    // slots.
    for (std::size_t wheel = 0; wheel < disc.size(); ++wheel)
        disc[wheel] = discs_[wheel]->ownMaterial();
}

void bodyMesh::fitSavedWheels() {
    const CarData& factory = GameContext::Instance->CarsData->GetCarData(curCar);
    int tyreType = carCustomizationData->tireN.valueOr(factory.DefaultTireIndex);
    // `loadTyresType` throws on a type that cannot be loaded, so a saved one is tried here and
    // replaced by the factory's if it fails.
    if (!Resources::load<WheelsTypeData>(WheelsTypeData::path(tyreType)))
        tyreType = factory.DefaultTireIndex;
    setRubberType(tyreType);
    // Comes after the tyre type because the valid range depends on it: with 8 rims in the type, a
    // saved 7 is kept, while 8 or -1 gives the factory rim.
    const int rim = carCustomizationData->rimsN.valueOr(factory.DefaultRimIndex);
    setRimsVisuals(rim >= 0 && rim < std::ssize(wType->Rims) ? rim : factory.DefaultRimIndex);
}

void bodyMesh::loadWheels() {
    fitSavedWheels();
    // A clear colour stands for "none chosen", so a saved clear leaves the material's own colour,
    // just as a missing value does.
    if (const Color color = carCustomizationData->colorRim.valueOr(Color::clear); color != Color::clear)
        SetRimsColor(color);
}

void bodyMesh::setRubberType(int n) {
    tyreTypeN = n;
    loadTyresType();
}

void bodyMesh::loadTyresType() {
    auto type = Resources::load<WheelsTypeData>(WheelsTypeData::path(tyreTypeN));
    if (!type)
        throw std::out_of_range(fmt::format("There is no tyre type {}", tyreTypeN));
    // Replaced only after the check, so a failed load leaves the previous type in use.
    wType = std::move(type);
    // Once soft tyres exist, `rubberMat` is the material of the first of them and must survive a
    // change of type.
    if (softTires.empty())
        rubberMat = wType->RubberMaterial->copy();
    for (const Ref<MeshRenderer>& tyre : rubbers)
        show(tyre->object().require<MeshFilter>(), wType->Rubbers.at(0), rubberMat);
    // Comes after `wType` has moved on, so this body no longer holds the previous type.
    Resources::releaseUnused();
}

void bodyMesh::setRimsVisuals(int n) {
    // Checked access before any change: an `n` outside the list throws with `rimsN` and the rims
    // still as they were.
    const TexturePtr& shading = wType->AoTextures.at(n);
    rimsN = n;
    rimsMat->setMainTexture(shading).setTexture("_OcclusionMap", shading);
    for (std::size_t wheel = 0; wheel < rims.size(); ++wheel) {
        Transform& rim = rims[wheel]->transform();
        // The brake must stay inside the rim.
        const Vec3 growth = wType->RimsLocalScale / rim.localScale();
        // The factor is new rim scale over old, so it must be read before the rim is rescaled
        // below. A rim going from 0.8 to 1 gives 1.25, and a caliper at 0.4 becomes 0.5. Fitting
        // another rim of the same type gives 1, so repeated calls do not add up. No component of
        // the old scale may be zero.
        grow(*calipers.at(wheel), growth);
        grow(*discs_.at(wheel), growth);
        rim.setLocalRotation({});
        rim.setLocalScale(wType->RimsLocalScale);
        rim.object().require<MeshFilter>().setMesh(wType->Rims.at(n));
    }
}

void bodyMesh::SetRimsColor(Color color) {
    rimsMat->setColor(color);
}

// Gives the loose wheels the same meshes and material objects as the mounted ones. Does nothing
// until both the loose wheels and a tyre type are there.
void bodyMesh::dressLooseWheels() const {
    if (!wPhys || !wType)
        return;
    for (std::size_t wheel = 0; wheel < wPhys->rims.size(); ++wheel) {
        show(*wPhys->rims[wheel], wType->Rims.at(rimsN), rimsMat);
        show(*wPhys->rubbers[wheel], wType->Rubbers.at(0), rubberMat);
        wPhys->rims[wheel]->transform().setLocalScale(wType->RimsLocalScale);
        wPhys->wheels[wheel]->transform().setLocalScale(wType->RimsLocalScale);
    }
}

std::array<Ref<QVL_WheelCollider>, 2> bodyMesh::axle(int n) const {
    if (n == 0)
        return {car->FrontLeftWheelCollider, car->FrontRightWheelCollider};
    // Every `n` other than 0 means the rear axle.
    return {car->RearLeftWheelCollider, car->RearRightWheelCollider};
}

void bodyMesh::setCumber(int n, float degrees) {
    for (const Ref<QVL_WheelCollider>& wheel : axle(n))
        wheel->camber = degrees;
}

void bodyMesh::setHeight(int n, float metres) {
    for (const Ref<QVL_WheelCollider>& wheel : axle(n)) {
        const Vec3 position = wheel->transform().localPosition();
        // Only the height is replaced, and with an absolute value, so setting it twice does not
        // add up.
        wheel->transform().setLocalPosition({position.x, metres, position.z});
    }
}

void bodyMesh::setSavedStance() {
    const CarCustomizationData& saved = *carCustomizationData;
    // Axle 0 reads the values ending in `f`, axle 1 those ending in `b`. A value that was not
    // saved leaves that axle as it is.
    for (const int n : {0, 1}) {
        if (const auto& camber = n == 0 ? saved.cumberf : saved.cumberb; camber.HasValue())
            setCumber(n, camber.Value());
        if (const auto& height = n == 0 ? saved.distf : saved.distb; height.HasValue())
            setHeight(n, height.Value());
    }
}

// Needs the tyres found and `tyreTypeN` set. Soft tyres are appended, so their index matches the
// wheel's only if the list was empty before.
void bodyMesh::loadSoftTires() {
    const Prefab prefab = Resources::prefab(TireDeformation::path(tyreTypeN));
    const auto corners = car->cornerWheels();
    for (std::size_t wheel = 0; wheel < rubbers.size(); ++wheel) {
        rubbers[wheel]->setEnabled(false);
        // The soft tyre becomes a sibling of the wheel's model and copies its pose and scale, so
        // it sits exactly where the hidden tyre was.
        const Transform& model = *rubbers[wheel]->transform().parent();
        Object& tyre = prefab.instantiate(model.parent());
        tyre.transform().setLocalPose(model.localPose());
        tyre.transform().setLocalScale(model.localScale());
        softTires.push_back(tyre.require<TireDeformation>());
        softTires.back()->rubberRend->casterDetail = rubbers[wheel]->casterDetail;
        // With extra rear wheels there can be more tyres than corners. The corners come first in
        // both lists, so the index still fits, and the remaining tyres get no wheel here.
        if (wheel < corners.size())
            softTires.back()->wheel = corners[wheel];
    }
    rubberMat = softTires.at(0)->rubberRend->material();
}

void bodyMesh::explodeRubber(int n) {
    // Tests and sets the flag in one step, so a second burst of the same tyre does nothing. A bad
    // index throws before anything has changed.
    if (std::exchange(explodedRubber.at(n), true))
        return;
    car->cornerWheels()[n]->Deflate();
    // Without a HUD only the message is left out; the tyre still goes flat.
    if (const GameplayUiHolder* hud = GameplayUiHolder::Instance.get())
        Resources::prefab(TireDeformation::burstMessagePath(n)).instantiate(hud->MsgParent.get());
    softTires.at(n)->inflated = false;
}

} // namespace game
