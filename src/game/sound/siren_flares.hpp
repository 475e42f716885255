#pragma once

#include "engine/core/object.hpp"

namespace game {

class doorJoint;

/// The flashing lights of a police car. The siren sounds for as long as they flash; switched off, they go dark and
/// quiet (while `nowPlay` waits for them to be switched on again).
class sirenFlares final : public engine::Component {
public:
    static inline engine::Ref<sirenFlares> instance;

    engine::Ref<engine::Transform> targetSiren;              ///< What it follows; required.
    engine::Ref<doorJoint> jointSiren;                       ///< The part that carries it, if that can break off.
    std::vector<engine::Ref<engine::Object>> sirens;         ///< The outer lights.
    std::vector<engine::Ref<engine::Object>> internalSirens; ///< The inner ones.
    float timeToNextMax = 0.1f;                              ///< Seconds between changes of the outer lights.
    float timeToNextMaxInternal = 0.1f;                      ///< The same for the inner ones.
    bool mute = false;                                       ///< It has neither sound nor a button.
    bool nowPlay = false;                                    ///< Switched on.
    bool isPlay = false;                                     ///< Switched on, and still on the car.

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    void flicker(const std::vector<engine::Ref<engine::Object>>& lights, float& timeLeft, float period) const;

    float timeToNext = 0;
    float timeToNextInternal = 0;
};

} // namespace game
