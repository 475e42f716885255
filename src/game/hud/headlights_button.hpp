#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

class QVL_CarControllerV3;

/// The HUD's switch for the headlights of a car whose lamps turn up out of its hood: it shows only for such a car, and
/// a press turns them on or off, as a gamepad's headlight button does.
class HeadlightsButton final : public engine::Component {
public:
    void click();

private:
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void bind(QVL_CarControllerV3* car);
    void onCarLoaded(QVL_CarControllerV3& car) { bind(&car); }

    engine::Ref<QVL_CarControllerV3> car_;
};

} // namespace game
