/*
 * Shows the state of a bot car on its model. At creation CarView adds three mediators to its
 * object, and they read the car controller or the health every frame and pass the result to a
 * view. The brake lights and the glass are touched only when their state flips, while the wheels
 * are posed every frame. WheelRotationController needs no car controller: it turns the wheels by
 * the distance that its own object has moved.
 */
#include "game/vehicles/bots/car_view.hpp"

#include "engine/physics/wheel.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

namespace game {

using namespace engine;

namespace {

// Both restore methods use these three values, so the front glass and the other panes end up with
// the same look.
constexpr float intactSpecular = 0.6f;
constexpr float intactReflection = 2;
constexpr float intactGlossiness = 0.5f;
constexpr float brakeLightThreshold = 0.01f;
constexpr float crackedBelow = 0.5f; ///< Of full health.

// Null while there is no gameplayManager; the restore methods then set a null cube texture.
std::shared_ptr<Texture> glassCubemap() {
    const gameplayManager* hub = gameplayManager::instance.get();
    return hub ? hub->glassCubemap : nullptr;
}

// Gives null for a missing renderer or a slot outside its materials, so callers can skip a part
// that a car model lacks.
Material* materialOf(MeshRenderer* renderer, int slot) {
    if (!renderer || slot < 0 || slot >= std::ssize(renderer->materials()))
        return nullptr;
    return renderer->ownMaterial(slot).get();
}

// Panes whose renderer or slot does not resolve are passed over, and the rest still get the
// action.
template <class Action>
void forPanes(const std::vector<GlassMeshIndexMap>& panes, Action action) {
    for (const GlassMeshIndexMap& pane : panes)
        if (Material* material = materialOf(pane.MeshRenderer.get(), pane.MaterialIndex))
            action(*material);
}

// Changes the crack value alone, so the glass keeps its shine.
void crack(Material& glass) {
    glass.setFloat("_CrackVal", 1);
}

// Takes away the shine and the cracks together. Whatever this or `crack` changes has to be set
// back by both restore methods.
void shatter(Material& glass) {
    glass.setFloat("_Specular", 0).setFloat("_Glossiness", 0).setFloat("_CrackVal", 0);
}

} // namespace

void GlassView::RestoreFrontGlass() {
    Material* glass = materialOf(_frontGlassMeshRenderer.get(), _frontGlassMaterialIndex);
    if (!glass)
        return;
    glass->setFloat("_Transprnt", _glassTransparentOriginal)
        .setFloat("_DecalTransparency", 1)
        .setFloat("_CutOff", 1)
        .setFloat("_Specular", intactSpecular)
        .setFloat("_RefIntensity", intactReflection)
        .setTexture("_Cube", glassCubemap())
        .setFloat("_CrackVal", 0)
        .setFloat("_Glossiness", intactGlossiness);
}

// Does the same as for the front glass, and also sets the main texture's scale back to 1.
void GlassView::RestoreOtherGlass() {
    forPanes(_glassMeshIndexMap, [&](Material& glass) {
        glass.setFloat("_Transprnt", _glassTransparentOriginal)
            .setFloat("_CutOff", 1)
            .setFloat("_Specular", intactSpecular)
            .setFloat("_RefIntensity", intactReflection)
            .setTexture("_Cube", glassCubemap())
            .setFloat("_DecalTransparency", 1)
            .setTextureScale("_MainTex", {1, 1})
            .setFloat("_CrackVal", 0)
            .setFloat("_Glossiness", intactGlossiness);
    });
}

void GlassView::RestoreGlass() {
    RestoreFrontGlass();
    RestoreOtherGlass();
}

void GlassView::DestructFrontGlass() {
    if (Material* glass = materialOf(_frontGlassMeshRenderer.get(), _frontGlassMaterialIndex))
        crack(*glass);
}

void GlassView::DestructOtherGlass() {
    forPanes(_glassMeshIndexMap, crack);
}

void GlassView::CrashFrontGlass() {
    if (Material* glass = materialOf(_frontGlassMeshRenderer.get(), _frontGlassMaterialIndex))
        shatter(*glass);
}

void GlassView::CrashOtherGlass() {
    forPanes(_glassMeshIndexMap, shatter);
}

// Asks for the renderer's own material in every slot first, then starts with the lights dark.
void BacklightsView::onStart() {
    if (_meshRenderer)
        for (int slot = 0; slot < std::ssize(_meshRenderer->materials()); ++slot)
            _meshRenderer->ownMaterial(slot);
    DisableBacklights();
}

// Without a game context or its car data there is no texture to take, and the lights stay as they
// are.
void BacklightsView::EnableBacklights() {
    const GameContext* context = GameContext::Instance.get();
    if (Material* lights = materialOf(_meshRenderer.get(), _materialIndex); lights && context && context->CarsData)
        lights->setMainTexture(context->CarsData->bloomTexture);
}

void BacklightsView::DisableBacklights() {
    const GameContext* context = GameContext::Instance.get();
    if (Material* lights = materialOf(_meshRenderer.get(), _materialIndex); lights && context && context->CarsData)
        lights->setMainTexture(context->CarsData->clearTexture);
}

// A missing controller, health or view is passed on as null, and the mediator concerned then does
// nothing in its update. The final false makes the wheels follow in rotation only.
void CarView::onCreate() {
    object().add<BotBacklightMediator>().Initialize(_carController.get(), _backlightsView.get());
    object().add<BotGlassMediator>().Initialize(_healthController.get(), _glassView.get());
    object().add<BotWheelsMediator>().Initialize(_wheelsView.get(), _carController.get(), false);
}

void BotBacklightMediator::Initialize(WheelColliderCarController* carController, BacklightsView* backlightsView) {
    _carController = carController;
    _backlightsView = backlightsView;
}

void BotBacklightMediator::onUpdate() {
    if (!_carController || !_backlightsView)
        return;
    // An input of exactly 0.01 still counts as not braking; 0.02 lights the lamps.
    const bool braking = _carController->brakeInput > brakeLightThreshold;
    // Without a change there is nothing to do, which spares a material lookup and a texture change
    // in each frame.
    if (braking == _backlightsEnabled)
        return;
    if (braking)
        _backlightsView->EnableBacklights();
    else
        _backlightsView->DisableBacklights();
    _backlightsEnabled = braking;
}

void BotGlassMediator::Initialize(HealthController* healthController, GlassView* glassView) {
    _healthController = healthController;
    _glassView = glassView;
}

void BotGlassMediator::onUpdate() {
    if (!_healthController || !_glassView)
        return;
    // At exactly half health the glass is whole; at 0.49 it cracks. Health that climbs back to 0.5
    // restores it.
    const bool cracked = _healthController->HealthPercentage() < crackedBelow;
    if (cracked == _glassDestructed)
        return;
    if (cracked) {
        _glassView->DestructFrontGlass();
        _glassView->DestructOtherGlass();
    } else {
        _glassView->RestoreFrontGlass();
        _glassView->RestoreOtherGlass();
    }
    // Remembered only after the views have been updated, so the next frame compares with what was
    // last shown.
    _glassDestructed = cracked;
}

void BotWheelsMediator::Initialize(WheelsView* wheelsView, WheelColliderCarController* carController,
                                   bool changePosition) {
    _wheelsView = wheelsView;
    _carController = carController;
    _changePosition = changePosition;
}

void BotWheelsMediator::onUpdate() {
    if (!_wheelsView || !_carController)
        return;
    for (const WheelColliderAndViewMap& entry : _wheelsView->Wheels()) {
        // Stays null for WheelType::Other, and such an entry is skipped below along with one that
        // has no view.
        const SimpleWheel* wheel = nullptr;
        switch (entry.wheelType) {
        case WheelType::LeftFront:
            wheel = _carController->FrontLeftWheel();
            break;
        case WheelType::RightFront:
            wheel = _carController->FrontRightWheel();
            break;
        case WheelType::LeftRear:
            wheel = _carController->RearLeftWheel();
            break;
        case WheelType::RightRear:
            wheel = _carController->RearRightWheel();
            break;
        case WheelType::Other:
            break;
        }
        if (!wheel || !entry.WheelView)
            continue;
        // The pose is in world space. With _changePosition off, only its rotation is used and the
        // view's position is left alone.
        const Pose pose = wheel->worldPose();
        if (_changePosition)
            entry.WheelView->setPose(pose);
        else
            entry.WheelView->setRotation(pose.rotation);
    }
}

void WheelRotationController::Initialize(WheelsView* wheelsView, float wheelsRadius) {
    _wheelsView = wheelsView;
    _wheelsRadius = wheelsRadius;
    // Starts from where the object stands now, so the first update does not count the way from an
    // older position.
    _lastPosition = transform().position();
}

void WheelRotationController::onUpdate() {
    const Vec3 position = transform().position();
    const float travelled = glm::distance(position, _lastPosition);
    // Stored before the checks below, so that distance covered without a view does not build up
    // and spin the wheels in one jump later.
    _lastPosition = position;
    // A radius of zero would divide by zero in the next step.
    if (!_wheelsView || _wheelsRadius <= 0)
        return;
    // Distance over circumference gives turns, and 360 makes them degrees. With a radius of 0.5
    // the circumference is about 3.14, so 0.785 travelled gives a quarter turn, 90 degrees.
    const float degrees = travelled / (2 * pi * _wheelsRadius) * 360;
    for (const WheelColliderAndViewMap& entry : _wheelsView->Wheels())
        if (entry.WheelView)
            entry.WheelView->rotateLocal(rotationAbout(Axis::right, degrees));
}

} // namespace game
