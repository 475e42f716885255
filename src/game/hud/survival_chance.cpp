#include "game/hud/survival_chance.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/text/text.hpp"
#include "game/softbody/collision/collision_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int certain = 100, middling = 66, low = 33;

} // namespace

void survivalChance::SetCurrentChance(float val) {
    if (std::exchange(curChance, val) != val)
        OnChangeSurvavialChance.raise(val);
}

void survivalChance::repair() {
    SetCurrentChance(certain);
    chanceF = certain;
}

void survivalChance::onCreate() {
    // Only the shown value starts from nothing: until the first repair the label climbs to the full 100%.
    SetCurrentChance(certain);
}

void survivalChance::onStart() {
    if (CollisionManager::instance)
        CollisionManager::instance->chanceSurvival = this;
    if (!enableOnStart)
        object().setActive(false);
}

void survivalChance::onEnable() {
    // A HUD shown in the middle of a frame is drawn before this updates again: the label must not be seen as it was
    // made, in plain white.
    if (text)
        showLabel();
}

void survivalChance::onUpdate() {
    SetCurrentChance(clamp(curChance, 0, certain));
    chanceF = smoothDamp(chanceF, curChance, refChance, dampChance, Time::delta());
    showLabel();
}

void survivalChance::showLabel() {
    const int shown = clampInt(roundToInt(chanceF), 0, certain);
    if (std::exchange(chance, shown) == shown)
        return;
    text->setColor(colors[(shown > low) + (shown > middling)]);
    text->setText(std::to_string(shown) + "%");
}

} // namespace game
