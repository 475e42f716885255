#pragma once

#include "game/vehicles/tank/static_track.hpp"

namespace engine {
class Material;
struct Prefab;
struct PhysicsMaterial;
} // namespace engine

namespace game {

enum class TrackShapeMode { ArcLoop, TrapezoidProfile };

/// Lays a tank's two track belts out as closed chains of pieces under a fresh root: on two half-circle arcs joined by
/// straights, or on a rounded trapezoid. It gives each piece its look, puts the belt animation on the root and the
/// pieces, and marks which pieces follow road wheels, which follow their neighbours and which lie on the line under
/// the wheels.
///
/// In the root's frame the first coordinate is the loop's height, the third runs along the belt and the second parts
/// the left belt (+) from the right (-); the root's own rotation turns that frame onto the vehicle. Lengths are metres
/// and angles degrees.
class StaticTrackBeltBuilder final : public engine::Component {
public:
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

    std::string generatedRootName = "Generated_Static_Track";
    engine::Vec3 generatedRootLocalEulerAngles{0, 0, 90};
    float pieceAdditionalYRotation = 180;
    int generatedPiecesLayer = 8;
    bool rebuildOnStart = false;
    TrackShapeMode shapeMode = TrackShapeMode::ArcLoop;
    float distance = 2.2f; ///< Between the two belts.
    float spacing = 0.25f; ///< The pitch.
    int straightPieces = 16;
    float frontArcStepAngle = 15; ///< Wanted per piece.
    float rearArcStepAngle = 15;
    float profileLength = 6;
    float profileLowerHeight = 0;
    float profileUpperHeight = 1.2f;
    float profileFrontInset = 0.55f;
    float profileRearInset = 0.55f;
    int profileLowerPieces = 24;
    int profileUpperPieces = 18;
    int profileFrontSlopePieces = 5;
    int profileRearSlopePieces = 5;
    float profileCornerRadius = 0.25f;
    int profileCornerPieces = 4;
    std::shared_ptr<engine::Mesh> leftTrackMesh, rightTrackMesh;
    MaterialList trackMaterials;
    bool useSecondPiece = false; ///< Even numbers get the second look.
    std::shared_ptr<engine::Mesh> leftSecondTrackMesh, rightSecondTrackMesh;
    MaterialList secondTrackMaterials;
    bool addBoxCollider = true;
    engine::Vec3 colliderCenter{0};
    engine::Vec3 colliderSize{0.3f, 0.1f, 0.2f};
    std::shared_ptr<const engine::PhysicsMaterial> colliderMaterial;
    bool addStaticTrackScripts = true;
    engine::Ref<engine::Transform> leftReferenceWheel, rightReferenceWheel;
    RotationAxis referenceRotationAxis = RotationAxis::X;
    bool invertLeftRate = false, invertRightRate = false;
    float referenceRadiusOffset = 0;
    float brokenTrackPieceMass = 30; ///< kg.
    std::vector<engine::Ref<engine::Transform>> leftAnchorWheels, rightAnchorWheels;
    bool adaptTrackToAnchorWheels = true;
    float anchorEffectiveRange = 0.35f; ///< Reach of a road wheel along the belt.
    int dynamicPiecesAroundAnchors = 2;
    float anchorFollowRate = 0.75f, dynamicFollowRate = 0.2f;
    float neighbourDeltaInfluence = 0.45f;
    float maxAnchorMove = 0.25f, maxDynamicMove = 0.08f;
    float maxAngleDeviation = 6;
    bool useRootSpaceAnchor = true, useWheelDeltaAnchors = true;
    LocalAxis anchorInfluenceHorizontalAxis = LocalAxis::Z;
    LocalAxis anchorWheelMoveAxis = LocalAxis::Y, trackMoveAxis = LocalAxis::X;
    bool useLowerWheelLine = true;
    LocalAxis lowerLineHorizontalAxis = LocalAxis::Z;
    float lowerLineWheelRadius = 0.45f, lowerLineClearance = 0.04f, lowerLineOffset = 0;
    float lowerLineMoveDirection = -1, lowerLineFollowRate = 1;

    /// Replaces the belts with freshly laid ones; returns their root.
    engine::Object& Build();
    /// At once outside play, at the end of the frame in it.
    static void DestroyObject(engine::Object& object);
    const std::shared_ptr<engine::Mesh>& GetMesh(bool isLeft, int number) const;
    const MaterialList& GetMaterials(int number) const;
    static float GetAxis(engine::Vec3 vector, LocalAxis axis) { return Static_Track_Piece_CS::Get_Axis(vector, axis); }
    static engine::Vec3 QuadraticBezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);

private:
    struct Placement {
        engine::Vec3 position; ///< Of the left piece.
        float yaw = 0;
    };
    using Chain = std::vector<engine::Ref<Static_Track_Piece_CS>>;

    void onStart() override;

    std::vector<Placement> arcLoop() const;
    std::vector<Placement> trapezoid() const;
    Static_Track_Piece_CS* addPiece(engine::Object& root, Static_Track_Parent_CS* parent, bool isLeft, int number,
                                    Placement placement);
    /// What makes one piece as it is first laid, before the chain, the anchors and the lower line change it.
    std::shared_ptr<const engine::Prefab> pieceTemplate(Static_Track_Parent_CS* parent, bool isLeft, int number) const;
    static void link(Chain& chain);
    void anchor(Chain& chain, bool isLeft, const std::vector<engine::Ref<engine::Transform>>& wheels,
                engine::Object& root) const;
    void layLowerLine(Chain& chain, const std::vector<engine::Ref<engine::Transform>>& wheels,
                      engine::Object& root) const;
    void copyFollowValues(Static_Track_Piece_CS& piece) const;
    void copyLowerLineValues(Static_Track_Piece_CS& piece) const;
};

} // namespace game
