/*
 * Runs a small state machine that eases the chase camera's two field of view limits to wide
 * targets and back. A trigger entry by the player's hull starts it and stores the current limits;
 * onUpdate then widens, waits and narrows again. Depending on the mode, the wait ends after a set
 * time or once trigger contacts stop resetting a timer. The camera button drops it to Idle from
 * any state.
 */
#include "game/cameras/cutscene/camera_fov_changer.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/quality.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"

namespace game {

using namespace engine;

namespace {

// How far levels of detail reach while the view widens, and from its narrowing on. Nothing sets the quality's own
// reach again until the quality changes.
constexpr float widenDetailReach = 0.9f;
constexpr float narrowDetailReach = 0.3f;

bool isPlayersHull(const Collider& other) {
    return other.object().get<softCollisionChecker>() != nullptr;
}

} // namespace

void CameraFOVChanger::onEnable() {
    cameraChange::OnClick.add(this, &CameraFOVChanger::onCameraButton);
}

void CameraFOVChanger::onDisable() {
    cameraChange::OnClick.remove(this, &CameraFOVChanger::onCameraButton);
}

void CameraFOVChanger::onStart() {
    if (!_qvlCamera)
        _qvlCamera = Object::findAny<QVL_Camera>();
}

void CameraFOVChanger::onTriggerEnter(Collider& other) {
    const CameraState view = CameraChangeViewController::GetCameraState();
    // Entries count only from Idle: one in the middle of a run would store widened limits as the
    // originals, and the view would not narrow fully again.
    if (view == CameraState::DriverCamera || view == CameraState::HoodCamera || !isPlayersHull(other) ||
        _currentState != FOVState::Idle || !_qvlCamera)
        return;
    _currentState = FOVState::TransitionToTarget;
    _timer = _transitionTimer = _stayCheckTimer = 0;
    _originalMinFOV = _qvlCamera->TPSMinimumFOV;
    _originalMaxFOV = _qvlCamera->TPSMaximumFOV;
}

void CameraFOVChanger::onTriggerStay(Collider& other) {
    if (_mode == FOVChangeMode::StayInCollider && isPlayersHull(other))
        _stayCheckTimer = 0;
}

void CameraFOVChanger::onUpdate() {
    if (!_qvlCamera)
        return;
    const float delta = Time::delta();
    const bool isWide = _currentState == FOVState::TransitionToTarget || _currentState == FOVState::WaitingAtTarget;
    if (_mode == FOVChangeMode::StayInCollider && isWide) {
        _stayCheckTimer += delta;
        // onTriggerStay zeroes this timer while the hull is inside, so it runs out only once
        // contact has ceased: after 2 seconds at the default speed.
        if (_stayCheckTimer >= _transitionSpeed)
            leave();
    }
    switch (_currentState) {
    case FOVState::TransitionToTarget:
        // This timer is progress from 0 to 1, not seconds: at a speed of 2 an easing lasts half a
        // second.
        _transitionTimer += delta * _transitionSpeed;
        ease(_originalMinFOV, _minTargetFOV, _originalMaxFOV, _maxTargetFOV);
        Quality::current().detailReach = widenDetailReach;
        if (_transitionTimer >= 1) {
            _currentState = FOVState::WaitingAtTarget;
            _timer = 0;
        }
        break;
    case FOVState::WaitingAtTarget:
        if (_mode == FOVChangeMode::Timer) {
            _timer += delta;
            if (_timer >= _duration)
                leave();
        }
        break;
    case FOVState::TransitionToOriginal:
        _transitionTimer += delta * _transitionSpeed;
        ease(_minTargetFOV, _originalMinFOV, _maxTargetFOV, _originalMaxFOV);
        Quality::current().detailReach = narrowDetailReach;
        if (_transitionTimer >= 1)
            _currentState = FOVState::Idle;
        break;
    case FOVState::Idle:
        break;
    }
}

void CameraFOVChanger::ease(float from, float to, float fromMax, float toMax) {
    // The last step may pass 1, and the clamp makes it land on the goal. Halfway from 35 to 120,
    // the minimum stands at 77.5.
    const float t = std::clamp(_transitionTimer, 0.f, 1.f);
    _qvlCamera->TPSMinimumFOV = from + (to - from) * t;
    _qvlCamera->TPSMaximumFOV = fromMax + (toMax - fromMax) * t;
}

void CameraFOVChanger::onCameraButton() {
    // In Idle, onUpdate writes neither limit, so a run in progress can't overwrite what is set
    // after the button.
    _currentState = FOVState::Idle;
}

void CameraFOVChanger::leave() {
    _currentState = FOVState::TransitionToOriginal;
    _transitionTimer = 0;
}

} // namespace game
