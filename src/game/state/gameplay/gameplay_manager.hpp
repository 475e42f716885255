#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rotation.hpp"

#include <array>

namespace engine {
class Camera;
class Rigidbody;
class ReverbZone;
} // namespace engine

namespace game {

class carsData;
class deformationTest;
class forceTime;
class QVL_Camera;
class QVL_CarControllerV3;
class resetButton;
class SpawnPointsHolder;
struct ScenarioData;
struct SpawnPointsHolderSO;

/// Where a car is put.
struct SpawnPose {
    engine::Vec3 position;
    engine::Vec3 euler; ///< Degrees.
};

/// The hub of a gameplay scene: it loads the player's car, and the rest of the game reaches that car through it.
class gameplayManager : public engine::Component {
public:
    /// Where the loose wheels wait until they are needed.
    static constexpr engine::Vec3 looseWheelParking{0, -5000, 0};

    static inline engine::Ref<gameplayManager> instance;

    static inline engine::Event<QVL_CarControllerV3&> OnCarLoaded; ///< At the scene's start and in every car change.
    static inline engine::Event<QVL_CarControllerV3&> OnChangeCar; ///< After `OnCarLoaded`, for a change.
    static inline engine::Event<> OnShowCarSelection;
    static inline engine::Event<> OnHideCarSelection;   ///< With or without a new car.
    static inline engine::Event<> OnCrossSpeedMarker;   ///< One of the level that is being played.
    static inline engine::Event<bool> OnCheckYourSpeed; ///< A speed check starts (true) or finishes.
    static inline engine::Event<bool> OnEnableDron;     ///< The drone view opens (true) or closes.
    static inline engine::Event<> OnCastomizationOpen;

    engine::Ref<engine::Object> loadedcar; ///< The root of the player's car.
    engine::Ref<QVL_CarControllerV3> car;
    engine::Ref<deformationTest> deform;
    std::array<engine::Ref<engine::Rigidbody>, 4> WheelPhys; ///< Stand in for torn-off wheels, by wheel number.
    bool loadedNewCar = false;                               ///< A repair leaves the car where it is.

    engine::Ref<QVL_Camera> cam; ///< The chase camera's rig.
    engine::Ref<engine::Camera> camMain;
    engine::Ref<engine::Transform> cloudsCamera;

    engine::Ref<engine::Object> gameplayCanvas; ///< The HUD's root, from the start on.
    engine::Ref<resetButton> resetBtn;          ///< Likewise.

    engine::Ref<engine::ReverbZone> reverb;
    engine::Ref<forceTime> tForce;
    engine::Color glassDefColor;   ///< Of the car's windows.
    float glassReflection = 0.75f; ///< How much they mirror, 0..1.
    float curGray = 1;             ///< How bright tyre smoke is in this scene's light, 0..1.
    int dirtN = 0;                 ///< Which kind of dirt the scene's ground throws on the car.

    engine::Ref<game::SpawnPointsHolder> _spawnPointsHolder; ///< None in a scene that has only its table entry.
    bool _useCustomSpawnPoint = false;                       ///< Start and respawn at one place of the scene's own.
    engine::Ref<engine::Transform> _customSpawnPoint;        ///< That place, as the scene is built.
    engine::Ref<engine::Transform> CustomSpawnPoint;         ///< That place now.

    std::shared_ptr<const ScenarioData> DefaultScenarioData; ///< For a scene that is entered without a run.
    bool IsPaused = false;

    game::carsData& carsData() const;
    int ScenarioLevelIndex() const;

    void reverbZoneOn();
    void reverbZoneOff();

private:
    void onCreate() override;
};

} // namespace game
