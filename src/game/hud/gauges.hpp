#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

#include <array>

// The HUD's readings of the player's car. They follow a change of car, and stand still while there is none.

namespace engine {
class SpriteImage;
class Text;
} // namespace engine

namespace game {

/// The speed, as a number and as three bars that fill in turn.
class speedometer : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::array<engine::Ref<engine::SpriteImage>, 3> fillImg;
    /// The km/h that each bar spans. The second starts at the first figure, and the third at the second.
    std::array<float, 3> spedparts{1, 1, 1};
    bool mph = false;                                     ///< The number is in miles an hour.
    std::array<engine::Ref<engine::Object>, 2> onoffText; ///< The unit's label: for miles, and for kilometres.

    /// Shows the label of the unit in use.
    void clickMPH();

private:
    void onUpdate() override;
};

/// The engine's revs, as an arc that changes colour near the limit.
class tachometer : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> img;
    engine::Color normColor, overColor;
    bool def = false; ///< Full revs fill the whole image, and not just two thirds of it.

    static constexpr float redLine = 0.9f; ///< Of the highest revs.

private:
    void onUpdate() override;
};

/// The gear: its number, "N" or "R".
class gearsValue : public engine::Component {
public:
    engine::Ref<engine::Text> text;

private:
    void onUpdate() override;
};

/// The car's pitch in degrees; its own object tilts by as much.
class jeepPitchDegrees : public engine::Component {
public:
    engine::Ref<engine::Text> textDegrees;

private:
    void onUpdate() override;
};

/// What the two gear buttons call.
class gearButton : public engine::Component {
public:
    void gearUp();
    void gearDown();
};

} // namespace game
