#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"

#include <vector>

namespace engine {
class Collider;
class Material;
class SpriteRenderer;
} // namespace engine

namespace game {

/// The start lights of a rally stage, and the co-driver's calls with their signs on the HUD.
class startLightsRally : public engine::Component {
public:
    static constexpr int COUNTDOWN = 3;
    static inline engine::Ref<startLightsRally> instance;

    float counter = 0; ///< Seconds into the current light.
    std::vector<engine::Ref<engine::Object>> lights;
    int id = 0; ///< The last light that is on.
    bool startedCounter = false;
    std::vector<engine::Prefab> coDriverObjects; ///< A sign for each call, by its number.
    engine::Ref<engine::Object> curCoDriverObject;
    engine::Ref<engine::Object> prevCoDriverObject;
    engine::Ref<engine::Object> curCanvas; ///< Where the signs go.

    void startCounter();
    /// Says the call and shows its sign in place of the last one.
    void playCoDriverSFX(int call);

private:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;
    void takeCanvas();
};

/// A place on the stage where the co-driver makes a call as the player's car passes, once.
class coDriverPoint : public engine::Component {
public:
    /// The calls, numbered as the co-driver's voice and signs are.
    enum class typeAction {
        caution,
        chicanLeft,
        chicanRight,
        fiveLeft,
        fiveRight,
        flatLeft,
        flatRight,
        fourLeft,
        fourRight,
        hairpinLeft,
        hairpinRight,
        intoFiveLeft,
        intoFiveRight,
        intoFourLeft,
        intoFourRight,
        intoOneLeft,
        intoOneRight,
        intoSixLeft,
        intoSixRight,
        intoThreeLeft,
        intoThreeRight,
        intoTwoLeft,
        intoTwoRight,
        narrows,
        oneLeft,
        oneRight,
        bigJump,
        finish,
        jump,
        sixLeft,
        sixRight,
        squareLeft,
        squareRight,
        threeLeft,
        threeRight,
        twoLeft,
        twoRight,
        five,
        four,
        three,
        two,
        one,
        go,
        toWaterSplash,
    };

    engine::Ref<startLightsRally> curLights;
    int n = 0; ///< The call.
    typeAction act = typeAction::caution;

private:
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

/// A checkpoint's markers, which fade in as the player's car comes near and out again close by.
class checkpointAlpha : public engine::Component {
public:
    engine::Color tintColor;      ///< Of the material, whose alpha follows at a fifth or so.
    engine::Color tintColorArrow; ///< Of the sprites; the first one's colour.
    std::shared_ptr<engine::Material> mat;
    float a = 0;
    engine::Ref<engine::Transform> car;
    float dist = 0;
    float multiplierMin = 3;
    float maxDist = 150; ///< Metres beyond which it is not seen.
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRends;

private:
    void onStart() override;
    void onUpdate() override;
};

/// Whether a collider is the player's car or its hull.
bool isPlayersCar(const engine::Collider& collider);

} // namespace game
