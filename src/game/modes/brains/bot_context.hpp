#pragma once

#include "engine/core/object.hpp"

namespace game {

class QVL_CarControllerV3;

/// Tells a bot's behaviours what to go for: always the player's current car.
class BotContext : public engine::Component {
public:
    struct TargetWrap {
        engine::Ref<engine::Transform> Transform;
    };

    const std::shared_ptr<TargetWrap>& Target() const { return _target; }
    void Target(std::shared_ptr<TargetWrap> target) { _target = std::move(target); }
    void SetTargetCar(engine::Transform& car) { _target->Transform = car; }
    /// The target's transform, or null.
    engine::Transform* target() const { return _target->Transform.get(); }

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void changeCar(QVL_CarControllerV3& car);

    std::shared_ptr<TargetWrap> _target = std::make_shared<TargetWrap>();
};

} // namespace game
