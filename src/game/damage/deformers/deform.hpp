#pragma once

#include "engine/core/jobs.hpp"
#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/deformers/primitives.hpp"

namespace engine {
class BoxCollider;
class Collider;
class Mesh;
class MeshCollider;
class MeshFilter;
} // namespace engine

namespace game {

/// One control point's place in the net of a `Deform`, with what it is joined to.
struct morvikNode {
    std::vector<engine::Vec3> pointsConnect;       ///< Where the joined points were when the net was built.
    std::vector<int> pointsConnectId;              ///< Which they are.
    std::vector<engine::Vec3> pointsOriginalLocal; ///< Where they were, in the body's space.
    std::vector<engine::Vec3> offsetPoints;        ///< How far they have moved from there.
    std::vector<float> distPointInitial;           ///< Metres to each, at rest.
    std::vector<float> distPoints;                 ///< How close each has come, 0..1.
    float addY = 0;                                ///< Metres by which the point has bulged out.
};

/// One face of the net, as control-point indices.
struct TriangleIds {
    int p0 = 0, p1 = 0, p2 = 0;
};

/// A rigid body whose mesh dents: every vertex follows the control points (children of the body) by inverse-distance
/// weights, the net between the points is pushed out of listed boxes, and points that their neighbours crowd bulge out.
///
/// The net is authoring data: `buildVars` then `buildNodes`, once the control points stand where they should.
class Deform final : public engine::Component {
public:
    enum class ForceType { Force, Acceleration, Impulse, VelocityChange };

    engine::Ref<engine::MeshCollider> mCollider;    ///< If set, its mesh is the one that dents.
    engine::Ref<engine::MeshCollider> mColliderSet; ///< Gets the dented mesh each frame.
    engine::Ref<engine::MeshFilter> filter;
    std::shared_ptr<engine::Mesh> mesh; ///< The one that dents.

    std::vector<engine::Ref<engine::Transform>> controlPoints;
    std::vector<engine::Vec3> controlPointsOriginal;                 ///< At rest, in the body's space.
    std::vector<engine::Vec3> points;                                ///< In the world, when the net was built.
    std::vector<engine::Vec3> originalVertices;                      ///< In the mesh's space.
    std::vector<engine::Vec3> resultVerts;                           ///< What the job writes.
    std::vector<engine::Vec3> computeVerts;                          ///< What the mesh is given.
    std::vector<float> vertexControlWeights;                         ///< Vertex i, point j at i × points + j.
    std::vector<engine::Quat> controlPointRotations;                 ///< Identity unless fitted.
    std::vector<engine::Vec3> currentControlPoints;                  ///< In the body's space.
    std::vector<engine::Vec3> restingIntraControlPointDisplacements; ///< Point i to point k at i × points + k.
    float weight = 5;        ///< How sharply a point's pull falls off with distance.
    bool useRotation = true; ///< Fits each point's turn; otherwise they never turn.
    float lastWeight = 0;    ///< What the weights were worked out with.

    engine::Color gizmosColor{1, 1, 1, 1};
    engine::Color gizmosColorSelect{1, 0.5588885f, 0, 1};
    std::string iconName = "nodeHandle small";
    bool resizeIcon = true;

    std::vector<morvikNode> connections; ///< One per control point.
    std::vector<Facetra::Triangle> triangles;
    std::vector<TriangleIds> triangleIds;
    bool singleDraw = false; ///< Draws the joins of one point only...
    int singleDrawID = 0;    ///< ...this one.
    float axisMinDist = 1;   ///< Metres: longer joins are dropped.
    float maxAddY = 0.2f;    ///< Metres: the furthest a point bulges.
    bool drawGizmos = true;  ///< Draws the net as debug lines.
    bool DrawIcons = true;

    std::vector<engine::Ref<engine::Transform>> sphereCol; ///< Round obstacles; the diameter is the scale's x.
    std::vector<engine::Ref<engine::Rigidbody>> sphereCollidersRigid;
    std::vector<engine::Ref<engine::BoxCollider>> boxCol;   ///< Obstacles that the net is tested against.
    std::vector<std::vector<engine::Vec3>> boxLatestNormal; ///< Per box, the last way out for each point.
    std::vector<engine::Ref<engine::Rigidbody>> boxCollidersRigid;
    float nodeSphereRadius = 0.05f; ///< Metres: the thickness of a point or a join.
    float bounceForce = 0.005f;     ///< How hard sphere and box contacts push.
    float selfBounce = 0.005f;      ///< How hard the ground probe pushes.

    engine::Ref<engine::Rigidbody> rigid;
    float torqueM = 0.1f;              ///< How hard the joins' contacts push the body.
    float elastic = 1;                 ///< The share of an overlap by which points are pushed out; follows the speed.
    float latestY = 0;                 ///< Metres.
    float latestYVel = 0;              ///< m/s.
    ForceType mode = ForceType::Force; ///< Of the sphere and box reactions; `Acceleration` once started.
    bool DebugDraw = false, DebugDrawClosest = false, DebugDrawCollision = false;
    float friction = 0;             ///< Factor on the speeds when the ground probe hits.
    engine::LayerMask mask = 0;     ///< What the ground probe hits.
    float sphereCastRadius = 0.05f; ///< Metres.
    float sphereCastDist = 0.1f;    ///< Metres.
    engine::Ref<engine::Collider> meshCollider;
    bool overlapMeshCollider = false;
    engine::Vec3 normalMeshCollider;
    float distOverlapMeshCollider = 0;
    bool useCloserPT = false; ///< A join's contact pushes only its nearer end.
    std::vector<float> weightMassP;
    engine::Ref<engine::Transform> com;       ///< Marks the body's centre of mass.
    engine::Ref<engine::Transform> pointsCom; ///< Moved to the middle of the points.
    float allMassVals = 0;
    std::vector<float> massPoints; ///< kg.
    engine::Gradient gradientMass;
    engine::Vec3 inertTensor{}; ///< The axis of the steady torque and of the test push.
    float torq = 0;             ///< N m.
    float forceT = 0;           ///< N.
    bool testCL = false;        ///< With `useCloserPT`, the nearer end moves too.
    float velControl = 50;      ///< m/s at which `elastic` reaches 1.
    bool moveTr = false;        ///< A join's contact may move the whole body.

    ~Deform() override;

    // Building the net.
    void buildVars();
    void buildNodes();

    void calculateTrianglesControlPoints();
    void checkCollisionTriangleSphere();
    void checkCollisionSphere();
    void checkCollisionBox();
    /// Pushes the points that lie in `meshCollider` out of it, while `mColliderSet`'s mesh reaches into it.
    void calculateMeshCollisions();
    void calculatePointsCom();
    void calculateMassPoints();
    void calculateControlPointRotations();
    void calculateVertexDisplacement();
    void repair();
    void pullTest();
    static bool IsPositionNaN(engine::Vec3 position);

    static engine::Vec3 GetClosestPointOnFiniteLine(engine::Vec3 point, engine::Vec3 start, engine::Vec3 end);
    static bool PointInOABB(engine::Vec3 point, const engine::BoxCollider& box);
    static engine::Vec3 ClosestPointOnTriangle(engine::Vec3 point, std::span<const engine::Vec3, 3> corners);

    // The net's triangles, from a tetrahedralisation of the points in which no point lies inside the sphere through the
    // corners of any tetrahedron.
    using Matrix = std::array<std::array<double, 3>, 3>;
    static std::vector<Facetra::Triangle> GetDelaunayTriangles(const std::vector<engine::Vec3>& vertices);
    static std::vector<engine::Vec3> Triangulate(const std::vector<engine::Vec3>& vertices);
    static std::vector<Facetra::Tetrahedron> GetDelaunayTetrahedra(const std::vector<engine::Vec3>& vertices);
    static Facetra::Tetrahedron GetHugeTetrahedron(const std::vector<engine::Vec3>& vertices);
    static Facetra::Sphere GetCircumsphere(const Facetra::Tetrahedron& tetra);
    /// Solves a x = b and gives the determinant; x is left alone when that is 0. `a` is overwritten.
    static double Gauss(Matrix& a, std::array<double, 3> b, std::array<double, 3>& x);
    static double Lu(Matrix& a, std::array<int, 3>& ip);
    static void Solve(const Matrix& a, const std::array<double, 3>& b, const std::array<int, 3>& ip,
                      std::array<double, 3>& x);

private:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onPhysicsStep() override;

    void calculateVertexWeights();
    void displace(int begin, int end);
    void finishDisplacement();
    void checkOffsetPoints();
    void checkCapsuleLightCollisions();
    void settleVertically();
    engine::Vec3 restOf(int point) const { return controlPointsOriginal[point]; }
    void moveLocal(int point, engine::Vec3 worldOffset);
    engine::ForceMode forceMode() const;
    void drawNet() const;

    engine::Job jobDisplace{
        [this] { engine::parallelFor(std::ssize(originalVertices), 64, [this](int b, int e) { displace(b, e); }); }};
    bool started_ = false;
    bool bentOnce_ = false;
};

} // namespace game
