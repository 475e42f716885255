/*
 * Takes over a car body's paint: the factory's values are read first, the saved ones are laid over
 * them, and the result is written to the draw material. getMatData runs this for a paint holder,
 * with loadTexture filling the fields and setTexture pushing them to the materials. Later edits by
 * palette and sliders change the fields and the material at once, but reach the saved record only
 * through saveTexture. UpdateCarData picks that record while the picture keys use the session's
 * current slot, so it has to be called again whenever the slot changes.
 */
#include "game/paint/body_customization.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "game/paint/color_pickers.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/state/game_context.hpp"

namespace game {

using namespace engine;

namespace {

SessionData& session() {
    return GameContext::Instance->SessionData;
}

void show(const Ref<Graphic>& swatch, Color color) {
    // Swatches are optional, so a screen without them can share the same code.
    if (swatch)
        swatch->setColor(color);
}

} // namespace

int BodyCustomization::slot() const {
    return session().CurCarSlot;
}

void BodyCustomization::onCreate() {
    // The record has to be chosen before onStart, because loadTexture reads through its pointer.
    UpdateCarData(session().CurCar, session().CurCarSlot);
    if (_colorPicker)
        _colorPicker->ColorChanged.add(this, &BodyCustomization::setPickerColorBody);
}

void BodyCustomization::onDestroy() {
    if (_colorPicker)
        _colorPicker->ColorChanged.remove(this, &BodyCustomization::setPickerColorBody);
}

void BodyCustomization::onEnable() {
    // A mesh combined while this component is disabled is not picked up later.
    paintHolder::OnCreateMesh.add(this, &BodyCustomization::onCombinedMesh);
}

void BodyCustomization::onDisable() {
    paintHolder::OnCreateMesh.remove(this, &BodyCustomization::onCombinedMesh);
}

void BodyCustomization::onStart() {
    loadTexture();
    setTexture(true);
}

void BodyCustomization::UpdateCarData(int carID, int carSlot) {
    nCar = carID;
    // This points at the context's own record rather than a copy, so what saveTexture assigns
    // lands there directly.
    carCustomization = &GameContext::Instance->GetOrDefaultCarCustomizationData(carID, carSlot);
}

void BodyCustomization::onCombinedMesh(std::shared_ptr<Mesh> mesh) {
    if (!decalCollider)
        return;
    // The filter and the collider get the same mesh, so that the shape hit matches the shape held
    // by the filter.
    decalCollider->setMesh(mesh);
    if (auto* collider = decalCollider->object().get<MeshCollider>())
        collider->setMesh(std::move(mesh));
}

void BodyCustomization::getMatData(paintHolder& holder) {
    // Unlike the colours and the shine, metal and gloss are not read from the factory material;
    // these fixed values stand unless the saved record has its own.
    metal = 0;
    gloss = 0.9f;
    drawMat->setFloat("_Metal", metal).setFloat("_Glossiness", gloss);

    originalMat = holder.bodyPaint;
    originalTexture = originalMat->getTexture("_Decal");
    // This compares the texture objects, not their pixels: a separate but equally blank layer
    // would leave the button on.
    if (originalTexture == clearTexture && !_isGarage && originalBtn)
        originalBtn->setActive(false);

    renderTexMat->setMainTexture(originalTexture);
    pickerColorBody0 = originalMat->color();
    pickerColorBody1 = originalMat->getColor("_PearlescentColor");
    drawMat->setColor(pickerColorBody0);
    if (!_isGarage)
        showSwatches();
    shinesIntensity = originalMat->getFloat("_ShininessIntensity");
    shinesVisible = originalMat->getFloat("_ShininessScale");
    drawMat->setColor("_PearlescentColor", pickerColorBody1)
        .setFloat("_ShininessIntensity", shinesIntensity)
        .setFloat("_ShininessScale", shinesVisible);

    // The swap comes after the factory values have been read, and originalMat keeps the factory
    // material alive beyond it. The saved paint is applied last, so it wins over the factory's.
    holder.setMainMat(drawMat);
    loadTexture();
    setTexture(true);
}

void BodyCustomization::loadTexture() {
    const std::string key = TextureSaver::decalKey(nCar, slot());
    loadedTexture =
        Preferences::has(key) ? TextureSaver::LoadRenderTextureFromPreferences(key, decalSize, decalSize) : nullptr;
    // The saved paint goes with its picture: without one, the factory's stays.
    if (!loadedTexture)
        return;
    const CarCustomizationData& saved = *carCustomization;
    // A value missing from the record leaves its field alone, which after getMatData means the
    // factory's value or the fixed default.
    pickerColorBody0 = saved.colorPaint0.valueOr(pickerColorBody0);
    pickerColorBody1 = saved.colorPaint1.valueOr(pickerColorBody1);
    if (!_isGarage)
        showSwatches();
    metal = saved.metal.valueOr(metal);
    gloss = saved.gloss.valueOr(gloss);
    shinesIntensity = saved.shinesIntensity.valueOr(shinesIntensity);
    shinesVisible = saved.shinesVisible.valueOr(shinesVisible);
}

void BodyCustomization::setTexture(bool loadTexture) {
    // With no saved picture, the material keeps the main texture it has, such as the factory layer
    // set by getMatData.
    if (loadTexture && loadedTexture)
        renderTexMat->setMainTexture(loadedTexture);
    drawMat->setColor(pickerColorBody0)
        .setColor("_PearlescentColor", pickerColorBody1)
        .setFloat("_Metal", metal)
        .setFloat("_Glossiness", gloss)
        .setFloat("_ShininessIntensity", shinesIntensity)
        .setFloat("_ShininessScale", shinesVisible);
}

void BodyCustomization::changeProperties() {
    // A slider that is not there leaves its value unchanged.
    const auto valueOf = [](const Ref<Slider>& slider, float fallback) { return slider ? slider->value() : fallback; };
    metal = valueOf(sliderMetallic, metal);
    gloss = valueOf(sliderGlossines, gloss);
    shinesIntensity = valueOf(sliderShinesIntensity, shinesIntensity);
    shinesVisible = valueOf(sliderShinesVisible, shinesVisible);
    // False keeps the saved picture from being put back as the main texture each time a slider
    // moves.
    setTexture(false);
}

void BodyCustomization::setPickerColorBody(Color color) {
    // The exchange sets the flag and returns its old value, so the first call stops here and later
    // ones go on.
    if (!std::exchange(firstBodyPicker, true))
        return;
    if (firstColor) {
        pickerColorBody0 = color;
        show(Color0, color);
        drawMat->setColor(color);
    } else {
        pickerColorBody1 = color;
        show(Color1, color);
        drawMat->setColor("_PearlescentColor", color);
    }
}

void BodyCustomization::clickFirstColor() {
    // This flag decides which colour the next palette change goes to; the toggles only mirror it.
    firstColor = true;
    if (toggleColor0)
        toggleColor0->setOn(true);
    if (toggleColor1)
        toggleColor1->setOn(false);
}

void BodyCustomization::clickSecondColor() {
    firstColor = false;
    if (toggleColor0)
        toggleColor0->setOn(false);
    if (toggleColor1)
        toggleColor1->setOn(true);
}

void BodyCustomization::showSwatches() {
    show(Color0, pickerColorBody0);
    show(Color1, pickerColorBody1);
}

void BodyCustomization::savePreview() {
    Log::info("save preview for slot{}", slot());
    // The pixels are copied out now, and a second call before saving replaces the first picture.
    preview_ = renderTextPreview->read();
}

// The waiting preview is used up even if the decal then cannot be stored, so it cannot turn up
// beside a later livery.
void BodyCustomization::saveTexture() {
    // The decal comes first: new colours or a new preview over the old picture would show a livery never painted.
    const std::optional<Image> preview = std::exchange(preview_, std::nullopt);
    if (!TextureSaver::SaveRenderTextureToPreferences(*renderText, TextureSaver::decalKey(nCar, slot())))
        return;
    if (preview)
        TextureSaver::SaveImageToPreferences(*preview, TextureSaver::previewKey(nCar, slot()));
    CarCustomizationData& saved = *carCustomization;
    saved.metal = metal;
    saved.gloss = gloss;
    saved.shinesIntensity = shinesIntensity;
    saved.shinesVisible = shinesVisible;
    saved.colorPaint0 = pickerColorBody0;
    saved.colorPaint1 = pickerColorBody1;
}

} // namespace game
