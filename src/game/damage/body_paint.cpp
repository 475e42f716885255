/*
 * Builds the materials that this car wears and keeps them up to date. Glass and paint start as
 * copies of shared materials, take their values from the factory's panels, the catalogue and the
 * save record, and are then put into the slots of the panels. A painted picture from the
 * preferences, if it can be read, is laid over that. From then on wetness, dirt and the camera's
 * view only change numbers on those same materials, so the setup must have run before such changes
 * can show.
 */
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/damage/appearance/painter_mask.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/clouds.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int paintedPictureSize = 2048; // Texels each way.
constexpr float dirtPerSecond = 0.015f;  // For each skidding wheel.
constexpr float dryingPerCar = 0.01f;    // Of the weather's wetness, each time a car is loaded.

// Tiles of the scratch pattern over the paint's UV square.
constexpr Vec2 scratchTiling{6, 2};
constexpr Vec2 crosswiseScratchTiling{5, 15};

// How wet the panes get against the body, from outside, and the factors on that from the driver's seat.
constexpr float windscreenWetShare = 1 / 1.428f;
constexpr float sideGlassWetShare = 0.5f;
constexpr float windscreenFromInside = 2;
constexpr float sideGlassFromInside = 0.01f;
constexpr float soakedGlint = 0.6f; // Of a dry pane's.

/// A pane that has been knocked out stays dry.
void wetPane(Material& pane, float wetness, float glint) {
    pane.setFloat("_Wet", pane.getFloat("_Specular") > 0 ? wetness : 0).setFloat("_SpecularUniq", glint);
}

} // namespace

// Saved pictures are found by this exact text, such as "decalPaint3s1" for car 3 in slot 1, so a
// new format would orphan those already stored.
std::string bodyMesh::decalKey(int carId, int slot) {
    return fmt::format("decalPaint{}s{}", carId, slot);
}

// Text that is not Base64 and bytes that are no image take the same way out. Callers treat null as
// no picture: makePaint falls back on the factory's livery, and loadAll leaves the car as it is.
bodyMesh::TexturePtr bodyMesh::decodeDecal(std::string_view base64, int carId) {
    const auto bytes = decodeBase64(base64);
    Result<Image> image = bytes ? decodeImage(*bytes) : Failure{"It is not Base64"};
    if (image)
        return std::make_shared<Texture>(std::move(*image));
    Log::error("The saved decal of car {} cannot be read: {}", carId, image.error());
    return nullptr;
}

// Works on copies, so that later tint, wetness and smoothness stay with this car. The smoothness
// is noted before anything changes it, because SetGlassSmoothness restores it when the view leaves
// the driver's seat.
void bodyMesh::makeGlass() {
    glassBodyMat = renders.at(nMatBody)->material(nMatGlass)->copy();
    lastestSmoothness = glassBodyMat->getFloat("_Glossiness");
    if (frontGlass) {
        glassFrontMat = frontGlass->material()->copy();
        lastestFrontSmoothness = glassFrontMat->getFloat("_Glossiness");
        frontGlass->setMaterials({isGarage ? glassBodyMat : glassFrontMat});
        if (glassDef)
            glassDef->require<MeshRenderer>().setMaterials({glassFrontMat});
    }
    if (isGarage)
        return;
    deformationTest& damage = *object().getInParents<deformationTest>();
    damage.setGlassMat(glassBodyMat);
    if (glassFrontMat)
        damage.setFrontGlassMat(glassFrontMat);
}

void bodyMesh::tintGlass() {
    auto tint = carCustomizationData->glass;
    // Only red, green and blue are compared, and a missing tint counts as black. In a scene to
    // drive in, such glass takes the scene's default. In a garage or for a picture, a saved black
    // is applied and a missing tint leaves the panes as they were.
    const bool isPlain = approximately(Vec3(tint.valueOr(Color::black).toVector()), Vec3(0));
    if (isPlain && !isScreenMaker && !isGarage)
        tint = gameplayManager::instance->glassDefColor;
    for (const MaterialPtr& pane : {glassBodyMat, glassFrontMat})
        if (pane && tint.HasValue())
            pane->setColor(tint.Value());
}

void bodyMesh::makePaint() {
    const CarCustomizationData& saved = *carCustomizationData;
    bodyMat = (saved.useHolo ? matWithHolo : matNoHolo)->copy();
    if (saved.useHolo)
        bodyMat->setFloat("_RefVisibility", saved.holoval.valueOr(0));

    const TexturePtr decal = saved.carpaint.empty() ? nullptr : decodeDecal(saved.carpaint, curCar);
    bodyMat->setTexture("_Decal", decal ? decal : originalDecalTexture);
    bodyMat->setTexture("_DirtMask", Resources::load<Texture>(dirtMaskPath(curCar))).setFloat("_DirtTransparency", 0);

    // Has to be read before paintPanels puts bodyMat into this slot; afterwards the factory's
    // values would be gone from the panel.
    const Material& factoryPaint = *renders.at(0)->material(nMatBodys.at(0));
    for (const char* property : {"_Color", "_PearlescentColor", "_ShininessIntensity", "_ShininessScale"})
        bodyMat->setVector(property, factoryPaint.getVector(property));
    mainCol = factoryPaint.color();
    const CarData& record = GameContext::Instance->CarsData->GetCarData(curCar);
    bodyMat->setFloat("_Metal", record.metalBody).setFloat("_Glossiness", record.smoothnessBody);
    bodyMat->setFloat("_DecalTransparency", record.metalDecal).setFloat("_DecalReflection", record.smoothnessDecal);
}

void bodyMesh::paintPanels() {
    for (std::size_t panel = 0; panel < renders.size(); ++panel) {
        std::vector<MaterialPtr> materials = renders[panel]->materials();
        // The brake lights stay shared, for the catalogue switches them.
        for (MaterialPtr& material : materials)
            if (material && material->name != "bloom")
                material = material->copy();
        // The same object goes into each panel, so a single change to bodyMat shows on the whole
        // body. nMatBodys must be as long as renders, since at() throws.
        materials.at(nMatBodys.at(panel)) = bodyMat;
        renders[panel]->setMaterials(std::move(materials));
    }
    // Set after the loop, which would otherwise replace the shared pane with a copy.
    renders.at(nMatBody)->setMaterial(glassBodyMat, nMatGlass);
    if (haveMovebleLights && lightsBodyMat >= 0)
        for (const Ref<MeshRenderer>& lamp : lightsRend)
            lamp->setMaterial(bodyMat, lightsBodyMat);
    checkBodyGlassSetup();
}

// Panes are matched by name, because the doors may still hold other objects than the copy from
// makeGlass. The search starts at the parent of the windscreen, or of the body if there is no
// windscreen.
void bodyMesh::checkBodyGlassSetup() {
    const Object& parts = *(frontGlass ? frontGlass->object() : object()).parent();
    for (MeshRenderer* part : parts.getAllInChildren<MeshRenderer>())
        for (int slot = 0; slot < std::ssize(part->materials()); ++slot)
            if (const MaterialPtr material = part->material(slot); material && material->name == glassBodyMat->name)
                part->setMaterial(glassBodyMat, slot);
}

void bodyMesh::loadAll() {
    const SessionData& session = GameContext::Instance->SessionData;
    const std::string key = decalKey(session.CurCar, session.CurCarSlot);
    if (!Preferences::has(key))
        return;
    // A picture that cannot be read counts as none: the factory's paint stays, and the saved looks are kept.
    const TexturePtr picture = decodeDecal(Preferences::getString(key), curCar);
    if (!picture)
        return;
    // Fills the fields that are written to the material below, so it has to come first.
    loadProperties();
    picture->mipmaps = false;
    bodyMat->setTexture("_Decal", picture);

    const CarCustomizationData& saved = *carCustomizationData;
    // A colour that was not saved keeps what makePaint took from the factory's paint.
    bodyMat->setColor(saved.colorPaint0.valueOr(bodyMat->color()));
    bodyMat->setColor("_PearlescentColor", saved.colorPaint1.valueOr(bodyMat->getColor("_PearlescentColor")));
    bodyMat->setFloat("_ShininessIntensity", shinesIntensity).setFloat("_ShininessScale", shinesVisible);
    bodyMat->setFloat("_Metal", metal).setFloat("_Glossiness", gloss);
    loadPlate();
    loadWheels();
}

void bodyMesh::loadProperties() {
    const CarCustomizationData& saved = *carCustomizationData;
    metal = saved.metal.valueOr(metal);
    gloss = saved.gloss.valueOr(gloss);
    shinesIntensity = saved.shinesIntensity.valueOr(shinesIntensity);
    shinesVisible = saved.shinesVisible.valueOr(shinesVisible);
}

void bodyMesh::loadPlate() {
    if (!carCustomizationData->plate.empty())
        text->setText(carCustomizationData->plate);
}

// Only for scenes to drive in: textureHolderSO is null in a garage and is used unchecked here. The
// list needs at least one material when there is a scratch mask.
void bodyMesh::setMats(const std::vector<MaterialPtr>& materials) {
    if (PainterMask* scratches = PainterMask::instance.get()) {
        scratches->mat = materials.at(0);
        scratches->clearTexture();
    }
    checkBodyGlassSetup();
    // Stops at 0: a wetness of 0.5 becomes 0.49, and one of 0.004 becomes 0.
    clouds::wet = std::max(0.f, *clouds::wet - dryingPerCar);
    ChangeWetMaterial(false);

    const TextureHolderSO& textures = *textureHolderSO;
    // The count serves as a yes or no. Texture, tiling and normal map have to switch together, or
    // the scratches and their relief would not line up.
    const bool crosswise = std::ranges::count(_orienationScratchesIndexes, GameContext::Instance->SessionData.CurCar);
    bodyMat->setTexture("_Scratches", crosswise ? textures.scratchesTexture90 : textures.scratchesTexture);
    bodyMat->setTextureScale("_Scratches", crosswise ? crosswiseScratchTiling : scratchTiling);
    bodyMat->setTexture("_NormalMap", crosswise ? textures.scratchesTexture90Normal : textures.scratchesTextureNormal);
}

// The panes are left out, as ChangeWetMaterial gives them shares of their own.
void bodyMesh::forEachExposed(FunctionRef<void(Material&)> change) const {
    for (Material* material : {bodyMat.get(), rimsMat.get(), rubberMat.get()})
        if (material)
            change(*material);
}

void bodyMesh::setDirtTexture() {
    const TexturePtr dirt = Resources::load<Texture>(dirtTexturePath(gameplayManager::instance->dirtN));
    forEachExposed([&](Material& material) { material.setTexture("_Dirt", dirt); });
}

void bodyMesh::setDirt(float amount) {
    carDirt = amount;
    forEachExposed([&](Material& material) { material.setFloat("_DirtTransparency", carDirt); });
}

// One wheel adds 0.015 a second; four skidding together add 0.06 and take a clean car to the limit
// of 1 in about 17 s.
void bodyMesh::addDirtToCar() {
    setDirt(std::min(1.f, carDirt + Time::stepLength() * dirtPerSecond));
}

void bodyMesh::repair() {
    setDirt(0);
    setNormalFrontGlass();
}

// Just one of the two windscreens is active after a switch. A car without a rigid one keeps its
// windscreen as it is.
void bodyMesh::showRigidWindscreen(bool shown) {
    if (!glassDef)
        return;
    glassDef->setActive(shown);
    glassDeform->setActive(!shown);
}

void bodyMesh::ChangeWetMaterial(bool _isFreeCam) {
    // Events can arrive before makeGlass has run, when there is no pane to change yet.
    if (!glassFrontMat)
        return;
    const float weatherWet = clouds::GetWet();
    const float carWet = clouds::GetCarWet();
    if (textureHolderSO && textureHolderSO->puddles)
        textureHolderSO->puddles->setFloat("_Wet", weatherWet);
    forEachExposed([&](Material& material) { material.setFloat("_Wet", carWet); });

    const bool isDriverView = cameraState == CameraState::DriverCamera;
    const bool fromInside = isDriverView && !_isFreeCam;
    const float glint = isDriverView ? 0 : lerp(1, soakedGlint, carWet);
    // At a car wetness of 0.5 the windscreen gets about 0.35 from outside and 0.7 from the seat,
    // and the side glass 0.25 and 0.0025; the glint from an outside view is 0.8.
    wetPane(*glassFrontMat, carWet * windscreenWetShare * (fromInside ? windscreenFromInside : 1), glint);
    wetPane(*glassBodyMat, carWet * sideGlassWetShare * (fromInside ? sideGlassFromInside : 1), glint);
}

void bodyMesh::SetGlassSmoothness(CameraState state) {
    const bool fromInside = state == CameraState::DriverCamera;
    if (glassBodyMat)
        glassBodyMat->setFloat("_Glossiness", fromInside ? interiorGlassGlossines : lastestSmoothness);
    if (glassFrontMat)
        glassFrontMat->setFloat("_Glossiness", fromInside ? interiorGlassGlossines : lastestFrontSmoothness);
}

void bodyMesh::onViewChanged(CameraState state) {
    // Stored first, because ChangeWetMaterial reads the view from this field.
    cameraState = state;
    ChangeWetMaterial(false);
    SetGlassSmoothness(state);
}

void bodyMesh::onCarReset() {
    onViewChanged(CameraChangeViewController::GetCameraState());
}

bodyMesh::TexturePtr bodyMesh::toTexture2D(const RenderTexture& rTex) {
    auto picture = std::make_shared<Texture>(paintedPictureSize, paintedPictureSize);
    picture->mipmaps = false;
    picture->setTexels({0, 0}, rTex.read());
    return picture;
}

bodyMesh::TexturePtr bodyMesh::DeCompress(const Texture& source) {
    return std::make_shared<Texture>(source.read());
}

} // namespace game
