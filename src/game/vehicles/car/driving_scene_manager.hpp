#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/vehicles/input/device_in_use.hpp"

#include <optional>

namespace engine {
class Camera;
}

namespace game {

class QVL_Camera;
class QVL_CarControllerV3;
class QVL_Recorder;

/// Knows a scene's cars, which of them the player drives and which camera follows it. Create it before the camera is
/// enabled.
class QVL_SceneManager : public engine::Component {
public:
    static inline engine::StaticEvent<> OnControllerChanged;
    static inline engine::StaticEvent<> OnBehaviorChanged;
    static inline engine::StaticEvent<> OnVehicleChanged;

    engine::Ref<QVL_CarControllerV3> activePlayerVehicle;
    engine::Ref<QVL_Camera> activePlayerCamera;
    engine::Ref<engine::Camera> activeMainCamera;
    std::vector<engine::Ref<QVL_CarControllerV3>> allVehicles;
    /// The recorders on this object, one for each car, made as the car arrives.
    std::vector<engine::Ref<QVL_Recorder>> allRecorders;
    int recordMode = 0; ///< The first recorder's `QVL_Recorder::Mode` while it plays or records, else 0.
    bool registerFirstVehicleAsPlayer = true; ///< Each new car becomes the player's.

    /// The scene's; one is made if it has none.
    static QVL_SceneManager* Instance();

    /// Makes it the player's car and points the camera at it. What is not given stays as it is.
    void RegisterPlayer(QVL_CarControllerV3& vehicle, std::optional<bool> isControllable = {},
                        std::optional<bool> engineState = {});
    void DeRegisterPlayer();

    /// Selects a preset of the settings for every car.
    static void SetBehavior(int index);
    /// `index` is a `QVL_Settings::ControllerType`.
    static void SetController(int index);
    /// Steps the camera to its next mode.
    void ChangeCamera();
    /// Puts the player's car there, at rest.
    void Transport(const engine::Pose& pose);

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void addVehicle(QVL_CarControllerV3& vehicle);
    void removeVehicle(QVL_CarControllerV3& vehicle);
    void findRecorders();
    /// Once the physics has stepped, drops the recorders whose car has gone.
    engine::Routine checkRecorders();
    void holdSlowMotion();

    static inline engine::Ref<QVL_SceneManager> instance;

    engine::Ref<QVL_CarControllerV3> lastActivePlayerVehicle;
    DeviceInUse deviceInUse_;
    float orgTimeScale = 1; ///< What the slow-motion key goes back to.
    bool slowedByKey_ = false;
};

} // namespace game
