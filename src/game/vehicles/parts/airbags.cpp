/*
 * Runs the bags from a crash to a reset: a request waits for the next update, which opens the
 * bags, and each later frame moves every bag's state on and writes it to blend weights and
 * material. The states are built once, in the order of `bags`, and both are read by the same
 * index, so the list must not change afterwards. The first bag answers for the whole set, both for
 * whether bags are shown and for whether a new request is taken.
 */
#include "game/vehicles/parts/airbags.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/gameplay/reset_button.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float fullWeight = 100;
constexpr float packedSlack = 38;       // The weight of `Deflated` in a packed bag.
constexpr float firstAmplitude = 0.06f; // m
constexpr float amplitudeSpeed = 0.1f;  // m/s
constexpr float timSpeed = 25;          // rad/s

} // namespace

void airbags::onCreate() {
    for (const Ref<MeshRenderer>& bag : bags) {
        const bool isFront = bag->name() == "Airbag1";
        states_.push_back(
            {.isSide = bag->name() == "Airbag2" || bag->name() == "Airbag3",
             .usedValSpeed = isFront ? Random::global().range(40.f, 45.f) : Random::global().range(20.f, 22.f)});
        bag->setBlendWeight(Inflated, 0);
        bag->ownMaterial()->setFloat("_ControlTime", 1);
    }
}

void airbags::onEnable() {
    resetButton::OnResetCarDelayEvent.add(this, &airbags::hide);
}

void airbags::onDisable() {
    resetButton::OnResetCarDelayEvent.remove(this, &airbags::hide);
}

bool airbags::areShown() const {
    return !bags.empty() && bags.front()->isEnabled();
}

void airbags::PlayAirbags() {
    if (!states_.empty() && states_.front().stage == Stage::Idle)
        nowPreWaiting = true;
    if (CollisionManager::instance && CollisionManager::instance->collisionChecker)
        CollisionManager::instance->collisionChecker->airBagsShoted = true;
}

void airbags::hide() {
    nowPreWaiting = false;
    // Only the kind and the random speed survive; stage, `offVal` and `onVal` fall back to their
    // defaults of Idle, 100 and 0.
    for (Bag& bag : states_)
        bag = {.isSide = bag.isSide, .usedVal = packedSlack, .usedValSpeed = bag.usedValSpeed, .waitTime = maxWaitTime};
    for (const Ref<MeshRenderer>& bag : bags)
        bag->setEnabled(false);
}

void airbags::onUpdate() {
    if (std::exchange(nowPreWaiting, false))
        open();
    if (!areShown())
        return;
    // From 0.06 m at 0.1 m/s the wobble dies out in about 0.6 s.
    if (amplitude > 0) {
        tim += Time::delta() * timSpeed;
        amplitude -= Time::delta() * amplitudeSpeed;
    }
    for (std::size_t i = 0; i < bags.size(); ++i) {
        advance(states_[i]);
        show(states_[i], *bags[i]);
    }
}

void airbags::open() {
    // This must be asked before the bags are enabled below, so that bags still out from an earlier
    // opening bring no second message.
    if (!areShown() && GameplayUiHolder::Instance)
        Resources::prefab(messagePath).instantiate(GameplayUiHolder::Instance->MsgParent.get());
    tim = 0;
    amplitude = firstAmplitude;
    for (Bag& bag : states_)
        bag.stage = Stage::Unfolding;
    for (const Ref<MeshRenderer>& bag : bags) {
        bag->setEnabled(true);
        bag->ownMaterial()
            ->setVector("_ModelOrigin", Vec4(transform().position(), 0))
            .setVector("_ImpactOrigin", {0, 0, Random::global().range(-0.2f, 0.2f), 0});
    }
}

// The stages are tested one after another without `else`, so a bag can enter a stage and begin it
// in the same call. At 60 frames a second `offVal` loses about 8 to 17 a frame and is used up in
// 0.1 to 0.2 s; a step may overshoot zero, which the next call corrects.
void airbags::advance(Bag& bag) const {
    const float dt = Time::delta();
    if (bag.stage == Stage::Unfolding) {
        const float unfolded = dt * static_cast<float>(Random::global().range(500, 1000));
        const float inflated = dt * static_cast<float>(Random::global().range(800, 1000));
        if (bag.offVal <= 0)
            bag.stage = Stage::Waiting;
        bag.usedVal = bag.usedVal > 0 ? bag.usedVal - unfolded / 2 : 0;
        bag.offVal = bag.offVal > 0 ? bag.offVal - unfolded : 0;
        bag.onVal += bag.onVal < fullWeight ? inflated : 0;
    }
    if (bag.stage == Stage::Waiting) {
        if (bag.waitTime <= 0)
            bag.stage = Stage::Deflating;
        bag.waitTime = bag.waitTime > 0 ? bag.waitTime - dt : maxWaitTime;
    }
    if (bag.stage == Stage::Deflating) {
        // From 0 the sag takes about 2.2 to 2.5 s for a front bag and 4.5 to 5 s for the others.
        if (bag.usedVal < fullWeight)
            bag.usedVal += dt * bag.usedValSpeed;
        else
            bag.stage = Stage::Idle;
    }
}

void airbags::show(const Bag& bag, MeshRenderer& renderer) const {
    renderer.ownMaterial()->setFloat("_WaveSpeed", tim).setFloat("_Amplitude", amplitude);
    renderer.setBlendWeight(Folded, bag.offVal);
    renderer.setBlendWeight(Inflated, bag.isSide ? bag.onVal : 0);
    renderer.setBlendWeight(Deflated, bag.usedVal);
}

} // namespace game
