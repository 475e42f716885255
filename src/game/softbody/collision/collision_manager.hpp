#pragma once

#include "engine/core/prefab.hpp"
#include "game/hud/damaged_part.hpp"

namespace engine {
class MeshCollider;
class Rigidbody;
} // namespace engine

namespace game {

class doorJoint;
class engineJoint;
class fastNode;
class funStaffManager;
class collisionCheckOne;
class indicatorDamage;
class octreeHolderNative;
class QVL_CarControllerV3;
class SimulateCloth;
class simulateDirt;
class simulateSingle;
class softCollisionChecker;
class springSoftness;
class survivalChance;
class tireCap;
class treesManager;

/// Owns the soft body of the player's car as a whole; there is one in each gameplay scene.
///
/// The parts register their nodes in one flat list as they start. While the hull touches something, the collision tick
/// pushes each node out of it and the car back from it, and the impact check sets off what a crash looks and sounds
/// like.
class CollisionManager final : public engine::Component {
public:
    static constexpr float standardNodeRadius = 0.2f; ///< Metres.

    static inline engine::Ref<CollisionManager> instance;
    /// At each hard impact, with its force in newtons.
    static inline engine::StaticEvent<float> OnColision;
    /// After that: the point, the change of momentum, and its direction.
    static inline engine::StaticEvent<engine::Vec3, engine::Vec3, engine::Vec3> OnColisionInfo;

    // What has registered, in order.
    std::vector<engine::Ref<SimulateCloth>> allCloth;
    std::vector<engine::Ref<simulateSingle>> allSingle;
    std::vector<engine::Ref<simulateSingle>> allWheels;
    std::vector<engine::Ref<fastNode>> allFastNodes;
    std::vector<engine::Ref<doorJoint>> allDoorJoint;
    std::vector<engine::Ref<engineJoint>> allEngineJoint;
    std::vector<engine::Ref<springSoftness>> allSpringSoftness;
    std::vector<engine::Ref<tireCap>> allTireCap;
    std::vector<engine::Ref<simulateDirt>> allDirt; ///< The scene's mud, which stays through a car change.
    engine::Ref<treesManager> managerTrees;
    std::vector<engine::Ref<engine::Object>> allOpenableBoxes;
    engine::Ref<simulateSingle> steeringWheel;
    engine::Ref<simulateSingle> licensePlate;
    engine::Ref<engine::MeshCollider> engineCollider; ///< The block that the hood rests on.
    engine::Ref<survivalChance> chanceSurvival;
    engine::Ref<indicatorDamage> damageIndicator;
    engine::Ref<funStaffManager> funStaff;

    // The flat node list: the same index is the same node in all four.
    std::vector<engine::Ref<engine::Transform>> allControlPoints;
    std::vector<engine::Ref<engine::Transform>> offsetControlPoints; ///< Each node's parent, which the rattle moves.
    std::vector<float> radiuses;                                     ///< Metres.
    std::vector<bool> allControlPointsBlockForceList;                ///< The node does not push the car back.

    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<engine::Rigidbody> rigid; ///< The car's.

    float deformationMultiplyer = 1;    ///< A factor on every push of a node.
    float radiusesMultiplier = 1;       ///< A factor on every node's radius.
    bool useWaveForceForHood = true;    ///< Off: every node is simply pushed, and the indicator stays dark.
    bool useAABBTest = true;            ///< Skips standard nodes that are not near a collider's bounds.
    float collisionForce = 1;           ///< Divides the push-back, to soften it at speed.
    bool dynamicCollisionForce = false; ///< `collisionForce` follows the speed.
    float multiplierForceDynamic = 1;   ///< Divides the push-back and the impact threshold, to match the physics step.
    bool dynamicTickRate = false;       ///< The physics step follows the tick, as the performance setting asks.
    bool scenarioDynamicCollision = false; ///< Caps `collisionForce` whenever the tick is retimed...
    float maxCollisionForce = 0;           ///< ...at this.
    float latestInvokeTime = 0.02f;        ///< Seconds between collision ticks.

    // The light path, in place of the rest: nodes against the triangles of the trees that the hull lists.
    bool useDeravuCollision = false;                ///< Cleared at start and at each car change.
    bool useGPUComputing = false;                   ///< The light path runs on the graphics device.
    std::vector<engine::InstanceId> IACIDs, ISCIDs; ///< Colliders that carry those markers.

    bool canPlaySfx = false;          ///< The next hard impact sets off the crash effects.
    bool isCollisionAboveCar = false; ///< The last contact lay above the car's origin.
    float health = 1;                 ///< The survival figure, 0..100.
    engine::Vec3 latestNormalCollision;
    engine::Vec3 latestPointCollision;

    // The view of the nodes and beams.
    engine::Prefab node; ///< The marker of one node.
    engine::Prefab beam; ///< One line, with a `lineWorldTwoPos`.
    bool visibleNodes = true;

    // What `updateClothVariables` hands out.
    float bodyF1 = 0.0025f;
    float partsF1 = 0.05f;
    float simulateClothTime = 0.002f; ///< Seconds.

    void GetCollisions(SimulateCloth& part);
    void GetCollisions(simulateSingle& part);
    void GetCollisions(simulateDirt& patch);
    void SetFastNode(fastNode& skinner);
    void GetDoorJoint(doorJoint& part);
    void GetEngineJoint(engineJoint& mount);
    void GetSpringSoftness(springSoftness& net);
    void GetOpenable(engine::Object& box) { allOpenableBoxes.push_back(box); }
    void GetTireCap(tireCap& cap);

    /// Forgets the old car, before the new one is loaded.
    void initAwake();
    /// Takes up the new one.
    void initStart(bool changedCar);
    void repairAll();

    void onSlowMotion();
    void offSlowMotion();
    void updateClothVariables();
    /// Does nothing: the impact threshold is fixed.
    void TryToModifyForceThresholdInertion() {}
    void enableAllOpenables() { showOpenables(true); }
    void disableAllOpenables() { showOpenables(false); }
    void updAllNormals();
    void forceRedraw();
    /// While set, the collision tick does nothing.
    void DeformationTest_OnRepear(bool repairing) { _repair = repairing; }
    /// On the HUD's indicator, if there is one.
    void showDamage(DamagedPart part, DamageLevel level = DamageLevel::Hit);

    void clickShowNodes();
    void clickShowNodesOn();
    void clickHideNodes() { visibleNodes = false; }

private:
    /// What stays the same for every node in one tick.
    struct Tick {
        engine::Vec3 up;
        engine::Vec3 right;
        engine::Vec3 heading;
        float speed; ///< m/s.
        bool skipsDistantNodes;
    };

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

    void GameplayManager_OnCarLoaded(QVL_CarControllerV3& car);
    void addNode(engine::Transform& point, std::string wrapperName, float radius);
    void takeUpCar();
    void requestFirstPlacement();
    void normalsUpdate();
    void showOpenables(bool shown);

    // The collision tick.
    void fUpdate();
    void pushNodesOut();
    void meshCollisionConstraints(int index, const Tick& tick);
    bool isAvaibleCollision(const engine::Collider& collider, int index, engine::Vec3 normal, const Tick& tick) const;
    void deform(int index, engine::Vec3 intrusion);
    void tellPropOfHit(const engine::Collider& obstacle, engine::Vec3 point, engine::Vec3 out);
    void pushNode(int index, engine::Vec3 intrusion);
    void showDamageAt(int index);
    void pushCarBack(int index, const engine::Collider& obstacle, engine::Vec3 normal, float overlap, const Tick& tick);
    engine::Vec3 velocityOf(const engine::Collider& obstacle, engine::Vec3 at) const;
    /// Metres that a node has been pushed in from its rest, within its part; 0 for a node of its own.
    float crushAt(int index) const;
    void shareCrushForce();
    void keepHoodOffEngine(int index);

    // The light path.
    void lightCollision(const Tick& tick);
    void checkOnDevice(const octreeHolderNative& tree, const Tick& tick);
    void jobsDoing(const octreeHolderNative& tree, const Tick& tick);
    void lateJobsDoing();
    void applyLightResult(int index, engine::Vec3 place, engine::Vec3 force, engine::Vec3 at);
    bool isHoodNode(int index) const;

    // Impacts.
    void restartCooldown();
    void rearmEffects();
    void checkInertion();
    void updateSurvival();
    void playCrashEffects();
    void fireAirbags();
    void ApplyRattle();
    void RattleNode(int index, float elapsed);
    void advanceRattles();
    void stopRattles();
    void calculateCollisionForce();

    // The tick's rate and the physics step.
    void setStepBySetting();
    void setStep(float seconds);
    void restartTick(float period);
    void DynamicCollisionTickChange() { UpdateInvokeTime(); }
    void UpdateInvokeTime();
    void retimeBySpeed();
    void retimeForSlowMotion();
    static bool isInFixedRateScene();

    // The view.
    void createShowNodes();
    void createShowBeams();
    void nodeShowing();
    void showSkeleton(bool shown);

    // Where the parts' nodes begin in the flat list, and where the parts are in `allCloth`; -1 for a missing part.
    struct Places {
        int hoodCPStardId = -1, hoodIDlist = -1;
        int LFenderCPStartId = -1, LFenderIDlist = -1;
        int RFenderCPStartId = -1, RFenderIDlist = -1;
        int frontBumperCPStartId = -1, backBumperCPStartId = -1;
        int engineCPStartID = -1, radiatorCPStartID = -1;
        std::vector<int> wheelsCPStartID;
    } places_;

    bool createdNodes = false; ///< This car has its view, and its first placement has been asked for.
    bool firstFrame = false;
    bool _changeCar = false;
    bool _repair = false;

    engine::Vec3 previousVelocity;
    float canPlaySfxTime = 0; ///< Seconds until the effects are armed again.
    engine::Vec3 displaceRattle;
    /// How far the last impact's shake has come at one node.
    struct Rattle {
        enum class Stage : std::uint8_t { Still, Waiting, Rising, Falling };
        float delay = 0; ///< Metres from the impact, which the shake needs time to cross.
        float left = 0;  ///< Of that.
        float share = 0; ///< Of the full shift, 0..1.
        Stage stage = Stage::Still;
    };
    std::vector<Rattle> rattles_;                     ///< By node, like the flat list.
    std::vector<engine::InstanceId> met_, metBefore_; ///< The colliders that the nodes met in this tick and the last.
    float rattleClock_ = 0; ///< Seconds of game time that the shake has not yet been moved on by.
    float latestCollisionForce = 0;

    std::vector<engine::Ref<engine::Object>> nodes;
    engine::Ref<engine::Object> beamsHolder;

    engine::Ref<collisionCheckOne> checkerOne;
    std::vector<engine::Vec3> lightPositions, lightResults, forceDirs, forceP;
    engine::InstanceId checkerTree = 0; ///< The tree that the checker was set up with.
    float xRayDistVal = 0;              ///< Metres from the camera within which the view shows.
    float _xrayMatTarget = 10;          ///< What that grows to.

    /// A node that pushes the car back in this tick.
    struct Push {
        int index;
        engine::Vec3 normal;   ///< Out of what it touches.
        float weight;          ///< Its share of the push-back, as much as it overlaps and as fast as the car goes.
        engine::Vec3 obstacle; ///< m/s of what it touches, where it touches.
        float crushed;         ///< The share of its way to the car's middle that it has been pushed in.
        // Worked out by the tick's solve.
        engine::Vec3 arm;   ///< From the car's middle.
        engine::Vec3 spin;  ///< rad/s that the car turns by for each N s of its push.
        float yielding = 0; ///< m/s by which the node stops closing for each N s of its push.
        float impulse = 0;  ///< N s.
    };
    std::vector<Push> pushes_;
    double queuedAt_ = -1;          ///< The physics time of the last tick that pushed the car back...
    engine::Vec3 queuedVelocity_{}; ///< ...and what its pushes will do to the car's speed...
    engine::Vec3 queuedSpin_{};     ///< ...and turn, once the step feels them.

    engine::Delegate<> tick_; ///< The collision tick, bound once: it is restarted at every change of speed.
    std::optional<float> latestInvokeTimeSave; ///< The tick's period from before slow motion.
    float latestInvokeTimeSpeed = 0;           ///< m/s at the last retiming.
};

} // namespace game
