#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include <vector>

namespace game {

class HingeMotorToggle;
class QVL_CarControllerV3;

/// The HUD's button for the parts of the car that their hinges' motors swing: each press sends them the other way,
/// open and then shut, and two quick presses send them back to where they started. It shows only for a car that has
/// such parts.
///
/// Each part's toggle has its opening system first and its shutting one second.
class HingeMotorButton final : public engine::Component {
public:
    void click();
    /// Whether the next press opens them.
    bool opensNext() const { return opensNext_; }

private:
    static constexpr int openSystem = 0;
    static constexpr int shutSystem = 1;

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void bind(QVL_CarControllerV3* car);
    /// Some part is on its way back to where it started.
    bool goingBack() const;
    void onCarLoaded(QVL_CarControllerV3& car) { bind(&car); }
    void onCarReset();

    std::vector<engine::Ref<HingeMotorToggle>> motors;
    bool opensNext_ = true;
};

} // namespace game
