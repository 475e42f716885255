#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class LensFlare;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class wheelsPhys;

/// How the player's car looks: its paint, glass, lights and dirt. It sits on "body", five levels below the car's root.
class bodyMesh : public engine::Component {
public:
    static inline engine::Ref<bodyMesh> instance; ///< Of the car that was created last.

    bool isGarage = false;      ///< The scene is not one to drive in.
    bool isStore = false;       ///< It stands in a showcase.
    bool isScreenMaker = false; ///< It poses for a picture.
    int curCar = 0;             ///< The car's id.
    engine::Ref<QVL_CarControllerV3> car;

    // Paint and glass.
    std::vector<engine::Ref<engine::MeshRenderer>> renders; ///< Of the painted parts.
    std::vector<int> nMatBodys;                             ///< The paint's slot in each of them.
    int nMatBody = 0;                                       ///< Which of them has the side glass,
    int nMatGlass = 0;                                      ///< and in which slot.
    std::shared_ptr<engine::Material> matNoHolo;            ///< The factory's paint.
    std::shared_ptr<engine::Material> matWithHolo;          ///< The same with a holographic layer.
    std::shared_ptr<engine::Material> bodyMat;              ///< The paint that this car wears.
    engine::Ref<engine::MeshRenderer> frontGlass;           ///< The windscreen.
    engine::Ref<engine::Object> glassDeform;                ///< Its object.
    engine::Ref<engine::TextMesh> text;                     ///< The plate's lettering.
    float carDirt = 0;                                      ///< 0..1.

    // Lights.
    engine::Ref<engine::Light> neon;                          ///< Under the floor.
    std::array<engine::Ref<engine::LensFlare>, 2> backlights; ///< "bleft" and "bright".
    float backlightBrightnessVal = 0;                         ///< Of the brake lights, 0..1.
    float dampBacklights = 0.1f;                              ///< Seconds that their glare takes to follow.

    // Wheels, by their numbers.
    std::array<bool, 4> discGlow{};                                    ///< The brake is heating its disc.
    std::array<engine::Ref<engine::ParticleSystem>, 4> burnoutCircles; ///< The smoke that curls round a tyre.
    engine::Ref<wheelsPhys> wPhys;                                     ///< The scene's loose wheels.
    std::vector<std::shared_ptr<engine::Material>> discSeparateWheels; ///< Of their brake discs.

    /// For one physics step of one wheel skidding on dirt.
    void addDirtToCar();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void showBrakeLights();

    float refBacklights = 0; ///< How fast `backlightBrightnessVal` is changing.
};

} // namespace game
