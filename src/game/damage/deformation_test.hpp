#pragma once

#include "engine/core/prefab.hpp"

#include <array>
#include <span>

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
class Rigidbody;
} // namespace engine

namespace game {

/// Blends a mesh between its rest shape and a dented one, vertex by vertex.
struct deformJob {
    std::span<const engine::Vec3> originalVerticesJ;
    std::span<const engine::Vec3> deformVerticesJ;
    std::span<engine::Vec3> resultVertsJ; ///< As long as the other two.
    float damageNJ = 0;                   ///< How far towards the dent, clamped to 0..1.

    void Execute(int index) const;
    /// All vertices, spread over the workers.
    void run() const;
};

class airbags;
class bodyMesh;
class nodePoints;
class QVL_CarControllerV3;
class QVL_WheelCollider;

/// The damage of the player's car as a whole: its glass, its lost wheels, and the repair that makes it new.
/// It sits on the car's root, and works only in a gameplay scene.
class deformationTest final : public engine::Component {
public:
    /// A deformable mesh as it was made.
    struct RestMesh {
        std::vector<engine::Vec3> meshVerts;
        std::vector<engine::Vec3> meshNormals;
        std::vector<engine::Vec4> meshTangents;
    };
    template <class T>
    using PerWheel = std::array<T, 4>; ///< Front left, front right, rear left, rear right.

    static inline engine::Ref<deformationTest> instance;

    // Set by the template.
    bool main = false; ///< This is the player's car.
    /// Every mesh below, unless listed. The second must be a sibling of "hood".
    std::vector<engine::Ref<engine::MeshFilter>> deformableMeshFilters;
    engine::Ref<engine::MeshCollider> collider; ///< Of the undamaged body; switched off at start.
    std::shared_ptr<engine::Mesh> colliderMesh;
    std::vector<engine::Ref<engine::MeshCollider>> rendColliders; ///< For each of the body's renderers.
    PerWheel<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Transform> steeringWheel;
    engine::Ref<airbags> AirBags;               ///< Not every car has them.
    engine::Prefab sparkle;                     ///< The sparks of an impact; it destroys itself.
    engine::Ref<engine::Object> glassParticles; ///< Splinters; not every car has them.
    bool canPoolWheels = true;                  ///< The wheel overlay shows lost wheels.
    engine::Vec3 originalFrontGlassLocalPos;
    engine::Vec3 differencePositionsFrontGlass;
    engine::Ref<engine::Transform> cloak; ///< A cover over the hood, if there is one.
    engine::Vec3 originalCloakLocalPos;
    engine::Vec3 differencePositionsCloak;
    engine::Vec3 multiplierCloak{-1, 1, 1};
    /// Shattering clears the windscreen as well as the side glass, and mending brings back its decal. Off at creation.
    bool canDeformFrontGlass = false;
    std::vector<int> roofVerticesIds; ///< Of the undamaged body's mesh, marked while `drawGizmos` is set.
    bool drawGizmos = false;          ///< Off at creation.

    // Found at creation or start.
    engine::Ref<QVL_CarControllerV3> car;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<bodyMesh> meshBody;
    engine::Ref<engine::Transform> hood;
    std::vector<RestMesh> originalMeshData; ///< For each of `deformableMeshFilters`.
    /// For each of `deformableMeshFilters`: the node-point markers of that mesh, which put themselves here.
    std::vector<engine::Ref<nodePoints>> pointsNodes;
    PerWheel<engine::Ref<engine::Object>> wheelModels;
    PerWheel<engine::Ref<engine::Rigidbody>> wheelsModelsRigid; ///< The scene's loose wheels.
    PerWheel<engine::Ref<QVL_WheelCollider>> wheelCollidersQVL;

    PerWheel<bool> pooledWheel{};      ///< Torn off.
    bool glassDestructed = false;      ///< The side glass has shattered.
    bool glassFrontDestructed = false; ///< The windscreen has.
    bool cinematicDeform = true;
    float angularMagnitude = 0; ///< rad/s at which the car turns, as of this frame; the fuel sloshes by it.
    // Of a staged crash, during which nothing is repaired.
    bool deformNow = false, nowEndCrash = false, crashed = false, hardCrashed = false, ultraCrashed = false;

    /// Puts the car a metre above the target, or without one at the spawn point.
    void repair(const engine::Transform* targetRespawn = nullptr);
    void forceEndCrash();

    void setGlassMat(std::shared_ptr<engine::Material> material);
    void setFrontGlassMat(std::shared_ptr<engine::Material> material);
    /// Dulls the side glass of a car that has splinters; it comes before each crack.
    void glassDestruct();
    // These crack.
    void destructGlass();
    void destructFrontGlass();
    // These shatter.
    void CrashGlass();
    void CrashFrontGlass();
    void CrashAllGlass();
    void glasRestore();

    // For putting a template together.
    std::array<int, 6> idsCornerVertices{}; ///< The body's four lower corners, and the middle of each side.
    std::array<engine::Vec3, 6> cornerVerticesPosition;
    void findCornerVertices();
    /// Makes "paintMesh", with a collider for each of the body's renderers.
    void preparePaintCar();

private:
    struct WheelSize {
        float radius = 0;
        float suspension = 0;
    };

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void InitDamage();
    void LoadOriginalMeshData();
    void findWheels();
    void repairLooks();
    void repairWheels();
    void repairMeshes();
    void place(const engine::Transform* targetRespawn);
    void rewetGlass() const;
    void reflectScene(engine::Material& glass) const;

    PerWheel<engine::Ref<engine::Transform>> wheelModelHolders;
    PerWheel<WheelSize> defaultWheelSizes_;
    engine::Ref<engine::Transform> frontGlassTransform;
    std::shared_ptr<engine::Material> glassMaterial;
    std::shared_ptr<engine::Material> glassFrontMaterial;
    float glassTransparentOriginal = 0;
};

} // namespace game
