#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace game {

/// The HUD's switch for cinematic crashes. It flips once at the start, so a scene begins with the opposite of `on`, and
/// says so on the HUD.
class carCinematicEnable final : public engine::Component {
public:
    static constexpr const char* onMessagePath = "msg/msg0";
    static constexpr const char* offMessagePath = "msg/msg1";

    static inline engine::Ref<carCinematicEnable> instance;

    std::array<engine::Ref<engine::Object>, 2> onoffText; ///< The label shown when on, and the one shown when off.
    bool on = false;

    void click();

private:
    void onCreate() override { instance = this; }
    void onStart() override { click(); }
};

} // namespace game
