#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/runtime_scoped.hpp"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
class ParticleSystem;
class Slider;
} // namespace engine

namespace game {

class QVL_CarControllerV3;

/// The weather of a gameplay scene. One slider value sets both how many clouds drift overhead and how wet the world is:
/// the sky fills first, and rain begins past five eighths of the range.
class clouds final : public engine::Component {
public:
    static inline engine::Ref<clouds> instance;

    /// How hard it rains, 0..1, in this run of the game. Cleared whenever a weather is enabled.
    static inline engine::PerRun<float> wet{0};
    static inline engine::StaticEvent<> OnChangeWeather;
    static inline engine::StaticEvent<> OnChangeCarWet;
    static inline engine::StaticEvent<int> OnChangeMaxRainParticles; ///< The new cap of the rain.

    static constexpr float sliderRange = 400; ///< The slider runs from 0 to this.
    static constexpr float dryShare = 0.625f; ///< Of the slider's range, below which it does not rain.
    static constexpr int fullRainParticles = 250;
    static constexpr float tunnelFadeTime = 2; ///< Seconds for the car to dry or wet on entering or leaving a tunnel.

    engine::Ref<engine::ParticleSystem> rainParticle; ///< About the camera.
    engine::Prefab cloudInst;                         ///< One cloud; its first child takes the mesh.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<engine::Ref<engine::Object>> cloudsObj; ///< The live clouds, by slot.
    int cloudsCount = 0;                                ///< The number of slots they were made for.
    std::vector<float> cloudSpeeds;                     ///< Metres a frame, one per cloud.
    float minSpeed = 0.02f;
    float maxSpeed = 0.08f;
    engine::Vec3 direction{1, 0, 0.3f}; ///< That the clouds drift in, and the wind blows.

    bool useSliderValue = false;
    engine::Ref<engine::Slider> wetnessSlider;
    int newCloudsValue = 200; ///< The slider's value at the start.
    int maxClouds = 400;      ///< The number of clouds that the slider asked for.

    std::vector<std::shared_ptr<engine::Material>> wetMats; ///< They take the wetness as "_Wet".
    std::vector<engine::Ref<engine::Object>> wetObjects;    ///< Shown only while it rains, such as puddles.

    bool inTunnel = false;
    float currentCarWet = 0;      ///< How wet the car is, 0..1.
    bool smoothWetChange = false; ///< The car is drying or wetting after a tunnel's mouth.
    engine::Tween carWetChange;

    // Without a weather in the scene these answer 0 or false and store nothing.

    /// The global wetness. Unless the car is fading, it also brings the car's up to date: dry in a tunnel, else as wet
    /// as the world.
    static float GetWet();
    static float GetCarWet();
    static void SetWet(float value);
    static void SetInTunnel(bool value);
    static bool GetInTunnel();

    /// Takes the slider's value.
    void changeCloudsValue();
    /// Puts every cloud somewhere new.
    void placeAll();
    void setWetMats();
    void SetRainMaxParticles();

private:
    /// Later than the rest, so that it starts after the car of the scene has dressed itself, which takes a little off
    /// the wetness.
    int priority() const override { return 1; }
    void onCreate() override { instance = this; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    void drawSpeeds();
    engine::Ref<engine::Object> makeCloud();
    void onEnterTunnel();
    void onResetCar();
    void onChangeCar(QVL_CarControllerV3&);
    void forgetTunnel();
};

} // namespace game
