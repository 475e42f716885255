#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class Mesh;
}

namespace game {

class Static_Track_Piece_CS;

/// An axis of a transform's own space.
enum class LocalAxis { X, Y, Z };
/// The axis that a reference wheel turns about.
enum class RotationAxis { X, Y, Z };

/// What the belts' root keeps of a road wheel; nothing reads it.
struct RoadWheelsProp {
    std::string parentName;
    float baseRadius = 0;
    std::vector<float> angles;
};

/// The root of a tank's two track belts. Each frame it turns how far a reference road wheel of each side has turned
/// into how far that belt has advanced, as a share of one piece length that wraps from 1 back to 0. The pieces then
/// draw themselves that share of the way towards their rear neighbours, so the belt seems to run although no piece
/// travels further than one pitch.
class Static_Track_Parent_CS final : public engine::Component {
public:
    engine::Ref<engine::Transform> Reference_L, Reference_R;
    std::string Reference_Name_L, Reference_Name_R, Reference_Parent_Name_L, Reference_Parent_Name_R;
    float Length = 0;                       ///< Metres: the pitch of the pieces.
    float Radius_Offset = 0;                ///< Metres added to both reference radii.
    float Manual_Reference_Radius_L = 0.5f; ///< Metres, when the wheels give none.
    float Manual_Reference_Radius_R = 0.5f;
    float Mass = 30;                      ///< kg: of a piece once the belt has broken.
    float Anti_Stroboscopic_Min = 0.125f; ///< Bounds of the most a belt advances in a frame, in pieces.
    float Anti_Stroboscopic_Max = 0.375f;
    RotationAxis Reference_Rotation_Axis = RotationAxis::X;
    bool Invert_Left_Rate = false, Invert_Right_Rate = false;
    std::vector<engine::Ref<engine::Transform>> Anchor_Wheels_L, Anchor_Wheels_R; ///< Road wheels the pieces follow.
    std::vector<RoadWheelsProp> RoadWheelsProp_Array;

    float Reference_Radius_L = 0, Reference_Radius_R = 0;
    float Delta_Ang_L = 0, Delta_Ang_R = 0;            ///< Degrees of wheel turn in the frame, after limiting.
    float Current_Ang_L = 0, Current_Ang_R = 0;        ///< Degrees.
    float Left_Ang_Rate = 0, Right_Ang_Rate = 0;       ///< Degrees of wheel turn that advance a belt by one piece.
    float Rate_L = 0, Rate_R = 0;                      ///< 0..1: share of a piece that the belt has advanced.
    bool Is_Visible = false;                           ///< The pieces move only while it is set.
    bool Switch_Mesh_L = false, Switch_Mesh_R = false; ///< Toggled at every wrap.

    /// Metres that an anchor wheel has moved from its start, in the root's space; zero for one that is not there.
    engine::Vec3 Get_Anchor_Wheel_Delta(bool isLeft, int wheelIndex) const;
    /// The place and heading on the line under one side's wheels for a piece at rest at `restLocalPos`; false when
    /// that side has no anchor wheels.
    bool Get_Lower_Wheel_Line(bool isLeft, engine::Vec3 restLocalPos, LocalAxis horizontalAxis, LocalAxis moveAxis,
                              float wheelRadius, float clearance, float lineOffset, float moveDirection,
                              engine::Vec3& targetLocalPos, float& targetAngleY) const;
    void Store_Anchor_Wheel_Positions();
    void Pause(bool paused) { setEnabled(!paused); }

    /// Degrees that a wheel has turned about `axis`, read so that a whole turn runs through every angle once.
    static float turnAbout(const engine::Transform& wheel, RotationAxis axis);

private:
    void onStart() override;
    void onUpdate() override;

    bool findReferences();
    std::optional<float> radiusOf(const engine::Transform& wheel, float manual) const;
    bool advance(const engine::Transform& wheel, bool invert, float angleRate, float limit, float& previous,
                 float& current, float& delta, float& rate);

    float leftPreviousAng = 0, rightPreviousAng = 0;
    float leftAngRate = 0, rightAngRate = 0;
    std::vector<engine::Vec3> anchorWheelInitialLocalPositionsL, anchorWheelInitialLocalPositionsR;
    /// The lower line's points, kept from call to call so that a frame of the belt allocates nothing.
    mutable std::vector<engine::Vec3> linePoints_;
};

/// One piece of a track belt: it lies between its own place and its rear neighbour's by the share of a pitch that the
/// belt has advanced. Pieces by road wheels also follow the suspension, pieces by those follow their neighbours, and
/// pieces along the bottom can lie on the line under the wheels.
class Static_Track_Piece_CS final : public engine::Component {
public:
    enum Kind { Fixed = 0, Anchored = 1, Dynamic = 2, LowerLine = 3 };

    engine::Ref<engine::Transform> This_Transform;
    engine::Ref<Static_Track_Parent_CS> Parent_Script;
    int Type = Fixed;
    engine::Ref<engine::Transform> Front_Transform, Rear_Transform;
    engine::Ref<Static_Track_Piece_CS> Front_Script, Rear_Script;
    std::string Anchor_Name, Anchor_Parent_Name;
    engine::Ref<engine::Transform> Anchor_Transform;
    bool Simple_Flag = false;
    bool Is_Left = false;
    float Invert_Angle = 0; ///< Degrees added to the angle taken from the neighbours.
    float Half_Length = 0;  ///< Metres.
    int Pieces_Count = 0;   ///< In its chain.
    LocalAxis Anchor_Move_Axis = LocalAxis::Y;
    LocalAxis Track_Move_Axis = LocalAxis::X;
    float Anchor_Follow_Rate = 0.75f;
    float Dynamic_Follow_Rate = 0.45f;
    float Max_Anchor_Move = 0.35f;  ///< Metres; 0 or less for no limit.
    float Max_Dynamic_Move = 0.25f; ///< Metres; 0 or less for no limit.
    float Max_Angle_Deviation = 8;  ///< Degrees from the rest yaw.
    bool Use_Root_Space_Anchor = true;
    bool Use_Wheel_Delta_Anchor = false;
    int Anchor_Wheel_Index = -1;
    float Wheel_Delta_Influence = 1;
    float Neighbour_Delta_Influence = 0.5f;
    bool Use_Lower_Wheel_Line = false;
    LocalAxis Lower_Line_Horizontal_Axis = LocalAxis::Z;
    float Lower_Line_Wheel_Radius = 0.45f;
    float Lower_Line_Clearance = 0.03f;
    float Lower_Line_Offset = 0;
    float Lower_Line_Move_Direction = -1; ///< Only its sign counts.
    float Lower_Line_Follow_Rate = 1;

    engine::Vec3 invisiblePos{0};
    float invisibleAngY = 0;
    engine::Vec3 restInvisiblePos{0};
    float restInvisibleAngY = 0;
    engine::Vec3 currentAngles{0, 0, 270};
    bool isRepairing = false;

    static float Get_Axis(engine::Vec3 vector, LocalAxis axis);
    static void Set_Axis(engine::Vec3& vector, LocalAxis axis, float value);
    void Pause(bool paused);

    /// Breaks the belt off: stops both belts, and copies this piece's chain, from this piece forwards, as loose links
    /// on hinges, which go after `delay` seconds. The pieces themselves stay; `Track_Destroyed_Linkage` hides them.
    /// A copy is the piece's template run again, so only a piece that the belt builder made can break.
    void Start_Breaking(float delay);
    /// Makes a copy of a piece a loose link: drawn, a body with the belt's mass, a sphere round it that keeps it off
    /// the ground, out of the belt and without this component.
    void Duplicated();
    /// Hides the pieces of that side and stops them, until `Track_Repaired_Linkage`.
    void Track_Destroyed_Linkage(bool isLeft);
    void Track_Repaired_Linkage(bool isLeft);

private:
    void onStart() override;
    void onLateUpdate() override;

    void findAnchor();
    float anchorPosition() const;
    void followAnchor();
    void followNeighbours();
    void followLowerLine();
    float neighbourAngle() const;
    float restAngleStep(float angle, float rate) const;
    void slide();

    float initialMovePos = 0;
    float anchorInitialMovePos = 0;
};

} // namespace game
