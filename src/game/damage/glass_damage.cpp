/*
 * Drives the look of a car's glass through material properties, for a main and a front pane. The
 * destruct methods for the panes show cracks, the crash methods shatter a pane and set its flag,
 * and the flag blocks further cracking until glasRestore clears it. glassDestruct instead hides
 * the glass and leaves the flags alone. Changes to the look that can affect wetness end in
 * rewetGlass.
 */
#include "engine/render/material.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float intactGlint = 0.6f;

// The crack value goes back to 0 as well, clearing what destructGlass or destructFrontGlass set.
void shatter(Material& glass) {
    glass.setFloat("_Specular", 0).setFloat("_Glossiness", 0).setFloat("_CrackVal", 0);
}

void mend(Material& glass, float smoothness) {
    glass.setFloat("_Specular", intactGlint).setFloat("_Glossiness", smoothness).setFloat("_CrackVal", 0);
    glass.setFloat("_CutOff", 1);
}

} // namespace

// Without a gameplay manager the material keeps the reflection it has.
void deformationTest::reflectScene(Material& glass) const {
    if (const gameplayManager* hub = gameplayManager::instance.get())
        glass.setFloat("_RefIntensity", hub->glassReflection).setTexture("_Cube", hub->glassCubemap);
}

void deformationTest::rewetGlass() const {
    if (meshBody)
        meshBody->ChangeWetMaterial(false);
}

// The material must not be null. Its transparency is remembered here for glasRestore, which uses
// it for the front pane too, so the material has to arrive before glassDestruct sets that value to
// 0.
void deformationTest::setGlassMat(std::shared_ptr<Material> material) {
    glassMaterial = std::move(material);
    glassTransparentOriginal = glassMaterial->getFloat("_Transprnt");
    reflectScene(*glassMaterial);
}

void deformationTest::setFrontGlassMat(std::shared_ptr<Material> material) {
    glassFrontMaterial = std::move(material);
    reflectScene(*glassFrontMaterial);
}

// Does nothing unless both the particles and the main material are present, even for the front
// pane.
void deformationTest::glassDestruct() {
    if (!glassParticles || !glassMaterial)
        return;
    glassMaterial->setFloat("_Transprnt", 0).setFloat("_RefIntensity", 0).setFloat("_DecalTransparency", 0);
    glassMaterial->setFloat("_CutOff", 1);
    if (canDeformFrontGlass && glassFrontMaterial) {
        glassFrontMaterial->setFloat("_Transprnt", 0).setFloat("_RefIntensity", 0).setFloat("_DecalTransparency", 0);
        glassFrontMaterial->setFloat("_Specular", 0);
        if (meshBody)
            glassFrontMaterial->setMainTexture(meshBody->clearTexture);
    }
    glassMaterial->setTextureScale("_MainTex", Vec2(0));
    rewetGlass();
}

void deformationTest::destructGlass() {
    if (glassMaterial && !glassDestructed)
        glassMaterial->setFloat("_CrackVal", 1);
}

void deformationTest::destructFrontGlass() {
    if (glassFrontMaterial && !glassFrontDestructed)
        glassFrontMaterial->setFloat("_CrackVal", 1);
}

void deformationTest::CrashGlass() {
    glassDestructed = true;
    if (glassMaterial)
        shatter(*glassMaterial);
    rewetGlass();
}

void deformationTest::CrashFrontGlass() {
    glassFrontDestructed = true;
    if (glassFrontMaterial)
        shatter(*glassFrontMaterial);
    rewetGlass();
}

// Of the crash methods, this is the one that also starts the particles; glasRestore stops them.
void deformationTest::CrashAllGlass() {
    CrashFrontGlass();
    CrashGlass();
    if (glassParticles)
        glassParticles->setActive(true);
}

void deformationTest::glasRestore() {
    glassDestructed = glassFrontDestructed = false;
    if (glassParticles)
        glassParticles->setActive(false);
    if (glassMaterial) {
        mend(*glassMaterial, 1);
        // glassDestruct sets the reflection to 0 and mend does not touch it, so it is put back
        // separately.
        reflectScene(*glassMaterial);
        glassMaterial->setFloat("_Transprnt", glassTransparentOriginal).setFloat("_DecalTransparency", 1);
        glassMaterial->setTextureScale("_MainTex", Vec2(1));
    }
    // Undoes what glassDestruct did to the front pane, under the same condition. Without a decal
    // texture the pane keeps its current one.
    if (canDeformFrontGlass && glassFrontMaterial) {
        glassFrontMaterial->setFloat("_Transprnt", glassTransparentOriginal).setFloat("_DecalTransparency", 1);
        if (meshBody && meshBody->glassDecalTexture)
            glassFrontMaterial->setMainTexture(meshBody->glassDecalTexture);
    }
    // Not tied to canDeformFrontGlass, because CrashFrontGlass shatters the pane whatever that
    // flag says. The smoothness comes from the current car's data, so a GameContext must exist by
    // now.
    if (glassFrontMaterial) {
        const GameContext& context = *GameContext::Instance;
        mend(*glassFrontMaterial, context.CarsData->GetCarData(context.SessionData.CurCar).smoothnessFrontGlass);
        reflectScene(*glassFrontMaterial);
    }
    rewetGlass();
}

} // namespace game
