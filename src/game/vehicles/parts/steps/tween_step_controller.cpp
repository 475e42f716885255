/*
 * A button's presses walk through a list of step groups. ExecuteNextStep picks the index,
 * ExecuteStep plays that group, and each target finds its system by name and hands the index to
 * its toggle. Listeners hear of the step through `OnStepChanged`; apart from that, onUpdate
 * watches whether any target is still on the car and raises `OnStateChanged` when this changes.
 * The click count is kept separately from the step, because the colour of a single-step button
 * depends on it.
 */
#include "game/vehicles/parts/steps/tween_step_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <memory>

namespace game {

using namespace engine;

namespace {

/// The name that the log gives a component: its class, without namespaces.
std::string typeNameOf(const Component& component) {
    if (const auto* animation = dynamic_cast<const StepAnimation*>(&component))
        return animation->typeName();
    int status = 0;
    // The demangler allocates its result with malloc, so it must go back through free. On failure
    // the pointer is null and the raw name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 ? readable.get() : typeid(component).name();
    // "game::doorJoint" is cut after its last colon, at 5, and leaves "doorJoint"; a name without
    // a colon stays whole.
    return name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
}

} // namespace

int TweenStepTarget::FindSystemIndex(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::ranges::find(names, name);
    // If two systems share a name, the first one is found.
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int TweenStepTarget::GetSystemIndex() const {
    const auto* animation = dynamic_cast<const StepAnimation*>(TargetComponent.get());
    // A null component and one that is no StepAnimation both end up as -1 here, so Play tests for
    // null beforehand to log the right reason.
    return animation ? FindSystemIndex(animation->GetSystemNames(), SystemName) : -1;
}

void TweenStepTarget::Play() const {
    Component* component = TargetComponent.get();
    if (!component) {
        Log::warning("<color=magenta>[TweenStepTarget]</color> TargetComponent не назначен для '{}'!", Name);
        return;
    }
    const int index = GetSystemIndex();
    if (index < 0) {
        Log::warning("<color=magenta>[TweenStepTarget]</color> Система '{}' не найдена в '{}' на '{}'!", SystemName,
                     typeNameOf(*component), TargetObject ? TargetObject->name : std::string());
        return;
    }
    // Having an index is not enough: a HingeMotorToggle is found by name too, but lands in the
    // warning below.
    if (auto* move = dynamic_cast<MoveToggle*>(component))
        move->PlaySystem(index);
    else if (auto* rotate = dynamic_cast<RotateToggle*>(component))
        rotate->PlaySystem(index);
    else
        Log::warning("<color=magenta>[TweenStepTarget]</color> Неизвестный тип твина: {} на '{}'!",
                     typeNameOf(*component), Name);
}

bool TweenStepTarget::IsAttached() const {
    const Object* target = TargetObject.get();
    if (!target || !target->isActiveInHierarchy() || !target->parent())
        return false;
    // The walk starts at the target itself and goes up to the root, so a part counts as off when
    // anything that carries it has broken away, even if its own joint holds.
    for (const Transform* at = &target->transform(); at; at = at->parent())
        if (const doorJoint* part = at->object().get<doorJoint>(); part && part->breaked)
            return false;
    return true;
}

void TweenStepGroup::Execute() const {
    for (const TweenStepTarget& target : Targets)
        if (target.TargetObject || target.TargetComponent)
            target.Play();
}

void TweenStepController::onUpdate() {
    // The comparison with the last state makes this one event per change rather than one per
    // frame.
    if (const bool attached = HasAnyAttachedTarget(); attached != _lastState) {
        _lastState = attached;
        OnStateChanged.raise();
    }
}

void TweenStepController::ExecuteNextStep() {
    if (_steps.empty()) {
        Log::warning("<color=magenta>[TweenStepController]</color> Нет шагов для выполнения!");
        return;
    }
    ++_clickCount;
    // With three steps, presses from -1 give 0, 1 and 2. The fourth plays step 0 again when
    // cycling; otherwise it only resets and plays nothing.
    if (++_currentStep >= StepCount()) {
        if (!_cycleOnComplete) {
            Reset();
            return;
        }
        _currentStep = 0;
    }
    ExecuteStep(_currentStep);
}

void TweenStepController::ExecuteStep(int index) {
    if (index < 0 || index >= StepCount()) {
        Log::warning("<color=magenta>[TweenStepController]</color> Неверный индекс шага: {}", index);
        return;
    }
    // A direct call moves the current step but does not count as a click; the next press goes on
    // from here.
    _currentStep = index;
    _steps[index].Execute();
    // Raised after the targets have been played, so that listeners who ask for the state get the
    // new one.
    OnStepChanged.raise(index);
}

void TweenStepController::Reset() {
    _currentStep = -1;
    _clickCount = 0;
    // -1 tells listeners that no step is current. The parts stay where they are.
    OnStepChanged.raise(-1);
}

void TweenStepController::RecordClick() {
    ++_clickCount;
    if (_currentStep >= 0)
        OnStepChanged.raise(_currentStep);
}

const TweenStepGroup* TweenStepController::currentGroup() const {
    // Null before the first press and after a reset, which the callers below take as no step.
    return _currentStep >= 0 && _currentStep < StepCount() ? &_steps[_currentStep] : nullptr;
}

bool TweenStepController::IsCurrentStepPlaying() const {
    const TweenStepGroup* group = currentGroup();
    return group && std::ranges::any_of(group->Targets, [](const TweenStepTarget& target) {
               const Component* component = target.TargetComponent.get();
               const auto* move = dynamic_cast<const MoveToggle*>(component);
               const auto* rotate = dynamic_cast<const RotateToggle*>(component);
               return (move && move->IsPlaying()) || (rotate && rotate->IsPlaying());
           });
}

bool TweenStepController::IsCurrentStepPlayable() const {
    const TweenStepGroup* group = currentGroup();
    return group && std::ranges::all_of(group->Targets, [](const TweenStepTarget& target) {
               // A target without an object does not stand in the way, and a group without targets
               // is playable.
               return !target.TargetObject || target.IsAttached();
           });
}

void TweenStepController::PauseCurrentStepTargets() const {
    if (const TweenStepGroup* group = currentGroup())
        for (const TweenStepTarget& target : group->Targets)
            if (auto* animation = dynamic_cast<StepAnimation*>(target.TargetComponent.get()))
                animation->Pause();
}

bool TweenStepController::HasAnyAttachedTarget() const {
    return std::ranges::any_of(_steps, [](const TweenStepGroup& group) {
        return std::ranges::any_of(
            group.Targets, [](const TweenStepTarget& target) { return target.TargetObject && target.IsAttached(); });
    });
}

Color TweenStepController::GetCurrentColor() const {
    const TweenStepGroup* group = currentGroup();
    if (!group)
        return Color::white;
    // With a single step the index cannot tell one press from the next, so odd and even clicks do:
    // 1 and 3 give `ButtonColor2`, 2 gives `ButtonColor`.
    return StepCount() == 1 && _clickCount % 2 == 1 ? group->ButtonColor2 : group->ButtonColor;
}

std::string TweenStepController::GetCurrentStepName() const {
    // Numbers start at 0, so the first step reads "Step 0".
    return _currentStep < 0 ? "None" : fmt::format("Step {}", _currentStep);
}

} // namespace game
