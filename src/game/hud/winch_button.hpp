#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"

#include <array>
#include <memory>

namespace engine {
class Graphic;
class Material;
class Rigidbody;
class Text;
} // namespace engine

namespace game {

class GrappleEffect;
class GrappleTester;
class QVL_CarControllerV3;

/// The HUD's winch button. A press arms the winch, a tap on the world then shoots the rope, and from then on the car
/// is pulled towards where it holds until the button is pressed again. It shows only for a car that has a winch.
class winchBtn final : public engine::Component {
public:
    static inline engine::Ref<winchBtn> instance;

    engine::Ref<engine::Rigidbody> rigid; ///< The player's car.
    engine::Vec3 winchPos;                ///< Where the rope holds, in the world.
    engine::Ref<GrappleTester> grappleTester;
    engine::Ref<GrappleEffect> grappleEffect;
    engine::Ref<engine::Text> txt;
    bool nowReadyShotGrapple = false; ///< Armed: waiting for the tap.
    bool nowGrabing = false;          ///< Pulling.
    engine::Ref<engine::Graphic> icn;
    std::array<engine::Color, 3> colors;   ///< Of caption and icon: idle, armed, pulling.
    float winchSpeed = -1500;              ///< N along the line from the anchor to the car.
    std::shared_ptr<engine::Material> mat; ///< The rope's, tiled by its length.
    engine::Vec2 offset;                   ///< Of the rope's texture; only y is kept.

    void click();
    void clickStartReadyGrapple();
    void clickStopReadyGrapple();
    void shotedFinish();

    float dist = 0; ///< From the car to the anchor, this frame.
    engine::Vec2 tile;

private:
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    /// Binds the winch of this car, or hides the button if it has none.
    void setUp(QVL_CarControllerV3* car);
    void onCarLoaded(QVL_CarControllerV3& car);
    void show(std::string_view caption, engine::Color color) const;

    float coef = 0.2f;
    float coef2 = -0.2f;
};

} // namespace game
