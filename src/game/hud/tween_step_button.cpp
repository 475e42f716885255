/*
 * Binds a button to the car's step controller with the matching number and runs its steps on
 * clicks. The controller's two events drive colour and visibility, while the per-frame update
 * handles what depends on speed: the dimming and whether the button can be pressed.
 * UpdateCurrentCar moves the listeners from the old controller to the new one and then redraws,
 * and the refresher rebinds its listed buttons by the same path.
 */
#include "game/hud/tween_step_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/steps/tween_step_controller.hpp"

namespace game {

using namespace engine;

void TweenStepButton::onCreate() {
    _button = object().get<Button>();
    // The graphic on the button's own object is left out, so the step's colour and the dimming
    // reach only the images below it.
    for (Graphic* image : object().getAllInChildren<Graphic>(Inactive::Include))
        if (&image->object() != &object())
            _childImages.emplace_back(image);
    if (_button)
        _button->clicked.add(this, &TweenStepButton::OnClick);
}

void TweenStepButton::onDestroy() {
    if (_button)
        _button->clicked.remove(this, &TweenStepButton::OnClick);
}

void TweenStepButton::onEnable() {
    gameplayManager::OnCarLoaded.add(this, &TweenStepButton::GameplayManager_OnCarLoaded);
    resetButton::OnResetCar.add(this, &TweenStepButton::OnCarReset);
    // A car may have been loaded while this button was off and deaf to OnCarLoaded, so it is
    // fetched here.
    if (gameplayManager::instance)
        _car = gameplayManager::instance->car;
    if (_car)
        UpdateCurrentCar(_car.get());
    else
        RefreshState();
}

void TweenStepButton::onDisable() {
    gameplayManager::OnCarLoaded.remove(this, &TweenStepButton::GameplayManager_OnCarLoaded);
    resetButton::OnResetCar.remove(this, &TweenStepButton::OnCarReset);
}

void TweenStepButton::GameplayManager_OnCarLoaded(QVL_CarControllerV3& car) {
    _car = &car;
    UpdateCurrentCar(&car);
}

void TweenStepButton::UpdateCurrentCar(QVL_CarControllerV3* car) {
    // Taken off before the search, so that the old controller stops calling this button and a
    // second call for the same car does not leave it listening twice.
    if (_controller) {
        _controller->OnStepChanged.remove(this, &TweenStepButton::UpdateVisual);
        _controller->OnStateChanged.remove(this, &TweenStepButton::RefreshState);
    }
    _controller = nullptr;
    if (car)
        for (TweenStepController* controller : car->object().getAllInChildren<TweenStepController>())
            if (controller->isEnabled() && controller->ControllerID() == _controllerID) {
                _controller = controller;
                break;
            }
    if (_controller) {
        _controller->OnStepChanged.add(this, &TweenStepButton::UpdateVisual);
        _controller->OnStateChanged.add(this, &TweenStepButton::RefreshState);
    }
    RefreshState();
}

bool TweenStepButton::isTooFast() const {
    // The comparison is strict: with the limit at 30, a car at exactly 30 is not too fast. Without
    // a car nothing is.
    return _car && _car->speed > _maxSpeedForInteraction;
}

void TweenStepButton::RefreshState() {
    const bool visible = _controller && _controller->HasAnyAttachedTarget();
    if (!visible && _controller && transform().localScale() != Vec3(0))
        _controller->PauseCurrentStepTargets();
    // Switching the object off drops the listeners of onDisable but not those on the controller,
    // so OnStateChanged can still bring the button back.
    object().setActive(visible);
    if (_controller)
        Log::info("{} {}", name(), visible ? "True" : "False");
    // `visible` implies a controller, so the calls behind it do not follow an empty reference.
    setInteractable(visible && (_controller->IsCurrentStepPlaying() || !_car || !isTooFast()));
    if (visible)
        UpdateVisual(_controller->CurrentStep());
}

void TweenStepButton::setInteractable(bool interactable) {
    _interactable = interactable;
    if (_button)
        _button->setInteractable(interactable);
}

void TweenStepButton::OnClick() {
    if (!_controller)
        return;
    // At 40 with the limit at 30, a click pauses a step that is playing and does nothing
    // otherwise. At 20 it runs the next step.
    if (isTooFast()) {
        if (!_controller->IsCurrentStepPlaying())
            return;
        _controller->PauseCurrentStepTargets();
        _controller->RecordClick();
    } else {
        _controller->ExecuteNextStep();
    }
    RefreshState();
}

void TweenStepButton::onUpdate() {
    if (!_car)
        return;
    const bool playing = _controller && _controller->IsCurrentStepPlaying();
    const float dimTarget = isTooFast() && !playing ? 1.f : 0.f;
    // At a rate of 2 a second, the full way from 0 to 1 takes half a second, whatever the frame
    // rate.
    _currentDim = moveTowards(_currentDim, dimTarget, dimmingRate * Time::delta());
    ApplyColor();
    const bool interactable = _controller && _controller->HasAnyAttachedTarget() && !(isTooFast() && !playing);
    // Compared with the value set last, so the button is told only of changes.
    if (interactable != _interactable)
        setInteractable(interactable);
}

void TweenStepButton::ApplyColor() {
    // With a loss of 0.5, a dim of 0.5 gives a factor of 0.75, and a full dim 0.5. It multiplies
    // the kept base colour, so repeated calls do not darken the images further.
    const float factor = 1 - dimmedLoss * std::clamp(_currentDim, 0.f, 1.f);
    for (const Ref<Graphic>& image : _childImages)
        if (image)
            image->setColor(_baseColor * factor);
}

void TweenStepButton::UpdateVisual(int step) {
    if (!_controller || _childImages.empty())
        return;
    _baseColor = step < 0 ? Color::white : _controller->GetCurrentColor();
    ApplyColor();
}

void TweenStepButton::OnCarReset() {
    if (_controller)
        _controller->Reset();
    RefreshState();
}

void TweenStepButtonRefresher::onEnable() {
    gameplayManager::OnChangeCar.add(this, &TweenStepButtonRefresher::onChangeCar);
    resetButton::OnResetCar.add(this, &TweenStepButtonRefresher::RefreshButtons);
}

void TweenStepButtonRefresher::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &TweenStepButtonRefresher::onChangeCar);
    resetButton::OnResetCar.remove(this, &TweenStepButtonRefresher::RefreshButtons);
}

void TweenStepButtonRefresher::RefreshButtons() {
    QVL_CarControllerV3* car = gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
    for (const Ref<TweenStepButton>& button : _tweenStepButtons)
        if (button) {
            button->UpdateCurrentCar(car);
            button->RefreshState();
        }
}

} // namespace game
