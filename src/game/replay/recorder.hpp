#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Records the player's drive, frame by frame, and plays it back: it drives the car with the recorded inputs and holds
/// its body on the recorded path. Takes live in memory only, for as long as the game runs.
///
/// It sits on the player's car, or on any object that names the car it records.
class QVL_Recorder : public engine::Component {
public:
    enum class Mode { Neutral, Play, Record };

    /// The driver's inputs of one rendered frame.
    struct PlayerInput {
        float time = 0; ///< Seconds of game time since the take began.
        float throttleInput = 0;
        float brakeInput = 0;
        float steerInput = 0;
        float handbrakeInput = 0;
        float clutchInput = 0;
        float boostInput = 0;
        float fuelInput = 0;
        int direction = 1; ///< 1 forward, -1 reverse.
        bool canGoReverse = false;
        int currentGear = 0;
        bool changingGear = false;
        bool respawn = false; ///< The car was put back since the frame before.
        QVL_CarControllerV3::IndicatorsOn indicatorsOn = QVL_CarControllerV3::IndicatorsOn::Off;
        bool lowBeamHeadLightsOn = false;
        bool highBeamHeadLightsOn = false;
    };

    /// Where the car was in that frame, in the world.
    struct PlayerTransform {
        float time = 0;
        engine::Vec3 position{0};
        engine::Quat rotation;
    };

    /// How it moved then; kept, but never played back.
    struct PlayerRigidBody {
        float time = 0;
        engine::Vec3 velocity{0};
        engine::Vec3 angularVelocity{0}; ///< rad/s.
    };

    /// The shape of the car's soft body from one frame of a take on.
    struct DentFrame {
        int frame = 0;
        std::vector<engine::Vec3> nodes; ///< Each node's place on its part, in the order of the car's node list.
    };

    /// One finished take. Record i of each list belongs to the same frame.
    struct Recorded {
        std::string recordName = "New Record";
        std::vector<PlayerInput> inputs;
        std::vector<PlayerTransform> transforms;
        std::vector<PlayerRigidBody> rigids;
        /// From frame 0, and again from each frame in which a dent grew: so a crash plays back as it happened.
        std::vector<DentFrame> dents;
    };

    /// A take stops growing at this many frames, ten minutes at 60 frames a second, so that a forgotten recording
    /// cannot eat the memory. One frame costs the sizes of the three records above.
    static constexpr std::size_t maxTakeFrames = 36'000;
    /// Metres that a node must move before the car's shape is recorded again.
    static constexpr float dentStep = 0.001f;
    /// Bytes of shapes that a take keeps at most; beyond, its dents play back as they stood then. A crash of car 0 at
    /// 40 km/h takes 19 KB, against 7 KB a second for the rest of the take.
    static constexpr std::size_t maxShapeBytes = 8 << 20;

    engine::Ref<QVL_CarControllerV3> carController;
    // The take being recorded.
    std::vector<PlayerInput> Inputs;
    std::vector<PlayerTransform> Transforms;
    std::vector<PlayerRigidBody> Rigidbodies;
    std::vector<DentFrame> Dents;
    /// The one that plays back; empty until a take has ended or a recording was given.
    std::shared_ptr<Recorded> recorded;

    Mode mode = Mode::Neutral;
    bool isPlaying = false;
    bool _changedCar = false; ///< The next recorded frame carries `respawn`.
    float recordStartTime = 0;
    float playbackStartTime = 0;
    int currentPlaybackIndex = 0; ///< Where the search for the frame of a time begins.
    int curFrame = 0;             ///< Where the last `Play(frame)` began.

    /// Starts a take, or ends and keeps the one that runs.
    void Record();
    void SaveRecord();
    /// Plays the current recording from that frame, or stops it if it plays. An empty recording counts as none.
    void Play(int frame);
    /// Makes that recording current and plays it from its start, or stops the playback.
    void Play(std::shared_ptr<Recorded> _recorded);
    /// Ends the playback, and gives the car back to the player.
    void Stop();
    /// The same, but leaves the car to whoever drives it.
    void stopPlaying();

    void ReplayUpdate();
    /// The first input record at or after `targetTime`, from `currentPlaybackIndex` on; the count if none is.
    int FindDataIndexForTime(float targetTime) const;
    /// 0 at record `prevIndex`, 1 at `nextIndex`, and beyond them unclamped; 0 when the two share a time.
    float CalculateInterpolationFactor(float currentTime, int prevIndex, int nextIndex) const;
    void ApplyInputData(const PlayerInput& input);
    void ApplyTransformData(const PlayerTransform& transform);
    void ApplyInterpolatedTransformData(int prevIndex, int nextIndex, float t);
    void fUpdate();
    /// Gives the car the shape that it had in that frame of the current recording; nothing without one.
    void applyShape(int frame);

    /// Keeps the car as it stands, for as long as the replay screen is open: where it is, how it moves, its shape and
    /// the health of its parts; and stops the replayed crash from harming it further.
    void holdCar();
    /// Gives the car back as `holdCar` found it; nothing if it holds none.
    void giveCarBack();

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void noteRespawn();
    void recordFrame();
    /// The nodes of the car's soft body; none without one.
    const std::vector<engine::Ref<engine::Transform>>* carNodes() const;
    void recordShape(int frame);
    void endPlayback();
    /// Stops a running playback, or starts one from that game time and frame; true if it started.
    bool togglePlayback(float startTime, int startIndex);
    void setExternal(bool external);
    bool hasInputs() const { return recorded && !recorded->inputs.empty(); }
    engine::Transform* body() const;

    /// The car as `holdCar` found it.
    struct HeldCar {
        engine::Pose pose;
        engine::Vec3 velocity{0};
        engine::Vec3 angularVelocity{0};
        bool kinematic = false;
        std::vector<engine::Vec3> nodes; ///< As `carNodes`, empty without them.
        struct Part {
            float health = 1;
            bool destroyed = false;
        };
        std::vector<Part> parts; ///< In the order of the soft body's parts.
        float health = 1;
        float chance = 0;   ///< The survival figure that the HUD shows.
        bool froze = false; ///< The soft body's harm was stopped.
    };
    std::optional<HeldCar> held_;

    bool warnedFull_ = false;
    std::size_t shapeBytes_ = 0;
    int appliedShape_ = -1; ///< Of the playing recording's `dents`, one past the shape that the car was given last.
};

/// The takes of this run of the game, in the order they were made.
class QVL_Records {
public:
    static constexpr const char* path = "QVL Assets/QVL_Records";

    static inline engine::PerRun<std::shared_ptr<QVL_Records>> instance; ///< Kept through the scenes of a run.

    std::vector<std::shared_ptr<QVL_Recorder::Recorded>> records;

    /// Loads the asset when it is first asked for; none if the game has none.
    static QVL_Records* Instance();
};

} // namespace game
