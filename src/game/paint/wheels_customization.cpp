/*
 * Dresses a car's wheels from a tyre type and a rim design, and colours the rims. The car's saved
 * record and the catalogue supply the starting choice; the carousel buttons and the colour picker
 * then change it, and saving writes it back to the record. A tyre type brings its own set of rim
 * meshes, so loading a type always puts the current rim design on again. The record is chosen on
 * creation and must be in place before the car's parts are taken over or saved.
 */
#include "game/paint/wheels_customization.hpp"

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/paint/color_pickers.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

constexpr std::size_t wheelsWithTyres = 4;

int wrapped(int value, int count) {
    // The count must be above zero. Stepping back from the first of 23 designs gives (-1 + 23) %
    // 23 = 22.
    return (value % count + count) % count;
}

/// Previous, current and next names round a carousel.
void fill(const std::array<Ref<Text>, 3>& bar, const std::vector<std::string>& names, int current, int count) {
    for (int place = 0; place < 3; ++place) {
        const int index = wrapped(current + place - 1, count);
        // An index without a name shows its number counted from one: with two names, index 4 reads
        // "5".
        if (bar[place])
            bar[place]->setText(index < std::ssize(names) ? names[index] : std::to_string(index + 1));
    }
}

const CarData& carOf(int id) {
    return GameContext::Instance->CarsData->GetCarData(id);
}

} // namespace

void WheelsCustomization::onCreate() {
    const SessionData& session = GameContext::Instance->SessionData;
    UpdateCarData(session.CurCar, session.CurCarSlot);
    if (_colorPicker)
        _colorPicker->ColorChanged.add(this, &WheelsCustomization::setPickerColorRims);
}

void WheelsCustomization::onDestroy() {
    if (_colorPicker)
        _colorPicker->ColorChanged.remove(this, &WheelsCustomization::setPickerColorRims);
}

void WheelsCustomization::UpdateCarData(int carID, int carSlot) {
    nCar = carID;
    // Points at the context's record, so `saveWheels` changes that record itself.
    carCustomization = &GameContext::Instance->GetOrDefaultCarCustomizationData(carID, carSlot);
}

bool WheelsCustomization::hasRims() const {
    return carOf(nCar).IsHaveRims;
}

void WheelsCustomization::getMatData(paintHolder& holder) {
    holderPaint = holder;
    const CarCustomizationData& saved = *carCustomization;
    const carsData& catalogue = *GameContext::Instance->CarsData;
    // A saved choice wins; without one the present value stays for now, and a car with rims gets
    // the catalogue's default further down.
    tyreTypeN = saved.tireN.valueOr(tyreTypeN);
    rimsN = saved.rimsN.valueOr(rimsN);
    pickerColorRims = saved.colorRim.HasValue() ? saved.colorRim.Value() : catalogue.GetDefaultRimColor(nCar);

    if (hasRims()) {
        rimMat = holder.rimMat;
        if (rimMat)
            rimMat->setColor(catalogue.GetDefaultRimColor(nCar));
        rimsVisuals = holder.filterRims;
        rubbers = holder.paintTires;
        rubbersFilters = holder.filterTires;
        if (!saved.rimsN.HasValue())
            rimsN = catalogue.GetDefaultRimIndex(nCar);
        if (!saved.tireN.HasValue())
            tyreTypeN = carOf(nCar).DefaultTireIndex;
        // Both numbers and all the wheel parts must be set by now, because loading a tyre type
        // dresses the wheels at once.
        loadTyresType();
        setRimsVisuals(rimsN);
    }
    // Comes after the default colour was put on the material, so the saved colour is the one that
    // remains.
    SetRimColor();
    if (_isGarage)
        return;
    // Exactly one of the two objects is shown, depending on whether the car has rims.
    if (rimsButton[0])
        rimsButton[0]->setActive(hasRims());
    if (rimsButton[1])
        rimsButton[1]->setActive(!hasRims());
    updateCarousels();
}

void WheelsCustomization::updateCarousels() {
    if (_isGarage)
        return;
    fill(rimsBar, rimName, rimsN, rimCount);
    fill(tiresBar, tireName, tyreTypeN, tyreCount);
}

void WheelsCustomization::clickNextRim() {
    setRimsVisuals(wrapped(rimsN + 1, rimCount));
    updateCarousels();
}

void WheelsCustomization::clickPrevRim() {
    setRimsVisuals(wrapped(rimsN - 1, rimCount));
    updateCarousels();
}

void WheelsCustomization::clickNextTire() {
    // The new number is stored before loading, since `loadTyresType` reads it from the field.
    tyreTypeN = wrapped(tyreTypeN + 1, tyreCount);
    loadTyresType();
    updateCarousels();
}

void WheelsCustomization::clickPrevTire() {
    tyreTypeN = wrapped(tyreTypeN - 1, tyreCount);
    loadTyresType();
    updateCarousels();
}

void WheelsCustomization::loadTyresType() {
    // A car without rims has no wheels to dress.
    if (!hasRims())
        return;
    wType = Resources::load<WheelsTypeData>(WheelsTypeData::path(tyreTypeN));
    if (!wType)
        throw std::out_of_range(fmt::format("There is no tyre type {}", tyreTypeN));
    // The type's mesh lists are kept, so stepping through rim designs needs no further load.
    rubberStage = wType->Rubbers;
    rimMeshes = wType->Rims;
    // At most four tyres are dressed, and a car with fewer renderers or mesh filters gets only
    // what it has.
    for (std::size_t tyre = 0; tyre < rubbers.size() && tyre < wheelsWithTyres; ++tyre) {
        rubbers[tyre]->setMaterial(wType->RubberMaterial);
        if (tyre < rubbersFilters.size())
            rubbersFilters[tyre]->setMesh(rubberStage.at(0));
    }
    Resources::releaseUnused();
    // The design number stays the same, but its mesh, scale and occlusion picture now come from
    // the new type.
    setRimsVisuals(rimsN);
}

void WheelsCustomization::setRimsVisuals(int n) {
    // The number is kept even when no type is loaded, and `loadTyresType` applies it later. Once a
    // type is there, it must be a valid index into the rim meshes; `at` throws otherwise.
    rimsN = n;
    if (!wType)
        return;
    for (const Ref<MeshFilter>& rim : rimsVisuals) {
        rim->setMesh(rimMeshes.at(n));
        rim->transform().setLocalRotation({});
        rim->transform().setLocalScale(wType->RimsLocalScale);
        // The design's occlusion picture serves as the main texture too.
        if (const std::shared_ptr<Material> material = rim->object().require<MeshRenderer>().material())
            material->setMainTexture(wType->AoTextures.at(n)).setTexture("_OcclusionMap", wType->AoTextures.at(n));
    }
}

void WheelsCustomization::SetRimColor() {
    if (rimMat)
        rimMat->setColor(pickerColorRims);
}

void WheelsCustomization::setPickerColorRims(Color color) {
    // `exchange` hands back the old flag, so the first call sets it and leaves; otherwise the
    // palette's starting colour would replace the saved one. Every later call goes through.
    if (!std::exchange(firstRimsPicker, true))
        return;
    pickerColorRims = color;
    SetRimColor();
}

void WheelsCustomization::saveWheels() {
    CarCustomizationData& saved = *carCustomization;
    // The colour is stored for every car. Without rims the function stops after this, and the
    // record's rim and tyre numbers stay as they were.
    saved.colorRim = pickerColorRims;
    if (!hasRims())
        return;
    saved.rimsN = rimsN;
    saved.tireN = tyreTypeN;
}

} // namespace game
