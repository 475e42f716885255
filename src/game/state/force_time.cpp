#include "game/state/force_time.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

constexpr float slowestScale = 0.01f;
constexpr float sliderRange = 0.19f; // What the slider adds to that at its top.

} // namespace

void forceTime::onTime() {
    force = !force;
    if (!force)
        TimeManager::SetTimeScale(TimeManager::GlobalTimeScale);
}

void forceTime::stopTime() {
    stopedTime = !stopedTime;
    if (stopedTime)
        timeOnStoped = TimeManager::GetTimeScale();
    TimeManager::SetTimeScale(stopedTime ? 0 : timeOnStoped * TimeManager::GlobalTimeScale);

    for (const auto& text : onoffText)
        text->setActive(false);
    onoffText[stopedTime ? 0 : 1]->setActive(true);
}

void forceTime::calculateSlowTime() {
    tim = (currentrSlider ? currentrSlider->value() : 0) * sliderRange + slowestScale;
}

void forceTime::onUpdate() {
    calculateSlowTime();
    // Menus stop time by themselves, and slow motion must not set it going behind them.
    if (force && !stopedTime && TimeManager::GetTimeScale() != 0)
        TimeManager::SetTimeScale(tim * TimeManager::GlobalTimeScale);
}

} // namespace game
