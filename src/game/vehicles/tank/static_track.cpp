/*
 * Moves a tank's belt by sliding its pieces over the length of one piece, again and again. In its
 * update the root turns the two reference wheels' rotation into a rate from 0 to 1 for each side.
 * In their late updates the pieces first settle an unslid pose, from an anchor, their neighbours
 * or the line under the wheels, then go that share of the way to the rear neighbour's unslid pose.
 * A broken belt is shown by copies of the pieces, hinged into a chain of free bodies, while the
 * pieces themselves can be hidden and disabled until a repair.
 */
#include "game/vehicles/tank/static_track.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

constexpr float leastValid = 1e-4f;

bool valid(float value) {
    return std::isfinite(value) && value > leastValid;
}

bool finite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

/// Limits a vector's length; 0 or less is no limit.
Vec3 limitLength(Vec3 vector, float most) {
    const float size = length(vector);
    return most > 0 && size > most ? vector * (most / size) : vector;
}

// Serves as a wheel's radius: a wheel 0.3 wide and 0.8 across has half extents of 0.15, 0.4 and
// 0.4, and the largest is the 0.4 wanted.
float largestHalfExtent(const Bounds& bounds) {
    const Vec3 half = bounds.extents();
    return std::max({half.x, half.y, half.z});
}

Transform* findUnder(const Transform* parent, const std::string& parentName, const std::string& name) {
    if (!parent || parentName.empty() || name.empty())
        return nullptr;
    return parent->find(parentName + "/" + name);
}

} // namespace

// The root.

float Static_Track_Parent_CS::turnAbout(const Transform& wheel, RotationAxis axis) {
    // Works from where an axis of the wheel points after its turn, which gives a signed angle from
    // -180 to 180. The jump between those ends is taken up by the deltaAngle call in advance().
    const Quat turn = wheel.localRotation();
    switch (axis) {
    case RotationAxis::Y: {
        const Vec3 forward = turn * Axis::forward;
        return std::atan2(forward.x, forward.z) * radToDeg;
    }
    case RotationAxis::Z: {
        const Vec3 right = turn * Axis::right;
        return std::atan2(right.y, right.x) * radToDeg;
    }
    default: {
        // Read from where the forward axis points, not from the x Euler angle, which only runs from -90 to 90 and so
        // would send the belt back and forth through each half turn.
        const Vec3 forward = turn * Axis::forward;
        return std::atan2(-forward.y, forward.z) * radToDeg;
    }
    }
}

bool Static_Track_Parent_CS::findReferences() {
    const Transform* holder = transform().parent();
    if (!Reference_L)
        if (Transform* found = findUnder(holder, Reference_Parent_Name_L, Reference_Name_L))
            Reference_L = *found;
    if (!Reference_R)
        if (Transform* found = findUnder(holder, Reference_Parent_Name_R, Reference_Name_R))
            Reference_R = *found;
    return Reference_L && Reference_R;
}

// Tries the wheel's collider, then its mesh, then its renderer, and takes the first radius that is
// valid. The manual number is the last resort, so it has no effect while something can be
// measured.
std::optional<float> Static_Track_Parent_CS::radiusOf(const Transform& wheel, float manual) const {
    if (const Wheel* collider = wheel.object().get<Wheel>(); collider && valid(collider->radius))
        return collider->radius;
    if (const MeshFilter* filter = wheel.object().getInChildren<MeshFilter>(); filter && filter->mesh())
        if (const float radius = largestHalfExtent(filter->mesh()->bounds()); valid(radius))
            return radius;
    if (const Renderer* renderer = wheel.object().getInChildren<Renderer>())
        if (const float radius = largestHalfExtent(renderer->bounds()); valid(radius))
            return radius;
    if (valid(manual))
        return manual;
    return std::nullopt;
}

void Static_Track_Parent_CS::onStart() {
    // Each failure disables the root, so that onUpdate does not run with a missing wheel or a zero
    // rate to divide by.
    if (!findReferences()) {
        Log::error("'Reference wheels' for Static_Track cannot be found.");
        return setEnabled(false);
    }
    const std::optional<float> left = radiusOf(*Reference_L, Manual_Reference_Radius_L);
    if (!left) {
        Log::error("'Static_Track' has invalid left reference radius.");
        return setEnabled(false);
    }
    const std::optional<float> right = radiusOf(*Reference_R, Manual_Reference_Radius_R);
    if (!right) {
        Log::error("'Static_Track' has invalid right reference radius.");
        return setEnabled(false);
    }
    Reference_Radius_L = *left + Radius_Offset;
    Reference_Radius_R = *right + Radius_Offset;
    if (!valid(Length) || !valid(Reference_Radius_L) || !valid(Reference_Radius_R)) {
        Log::error("'Static_Track' has invalid Length or reference wheel radius.");
        return setEnabled(false);
    }
    // Degrees the wheel turns while the belt moves on by one piece. A radius of 0.5 has a
    // circumference of about 3.14, which holds 20 pieces of Length 0.157, so the rate is 360 / 20
    // = 18.
    Left_Ang_Rate = leftAngRate = 360 / (2 * pi * Reference_Radius_L / Length);
    Right_Ang_Rate = rightAngRate = 360 / (2 * pi * Reference_Radius_R / Length);
    // Without these first angles the first update would take the wheel's whole present angle for a
    // turn.
    leftPreviousAng = turnAbout(*Reference_L, Reference_Rotation_Axis);
    rightPreviousAng = turnAbout(*Reference_R, Reference_Rotation_Axis);
    Store_Anchor_Wheel_Positions();
}

void Static_Track_Parent_CS::Store_Anchor_Wheel_Positions() {
    const auto store = [&](const std::vector<Ref<Transform>>& wheels, std::vector<Vec3>& positions) {
        positions.clear();
        for (const Ref<Transform>& wheel : wheels)
            positions.push_back(wheel ? transform().pointToLocal(wheel->position()) : Vec3(0));
    };
    store(Anchor_Wheels_L, anchorWheelInitialLocalPositionsL);
    store(Anchor_Wheels_R, anchorWheelInitialLocalPositionsR);
}

void Static_Track_Parent_CS::onUpdate() {
    Is_Visible = true;
    if (!valid(leftAngRate) || !valid(rightAngRate)) {
        Rate_L = Rate_R = 0;
        return;
    }
    // The most a side may advance in this frame, in pieces; one draw serves both sides. A belt
    // that moves on by nearly a whole piece each frame looks still or seems to run backwards,
    // which a varying cap breaks up.
    const float limit = Random::global().range(Anti_Stroboscopic_Min, Anti_Stroboscopic_Max);
    if (advance(*Reference_L, Invert_Left_Rate, leftAngRate, limit, leftPreviousAng, Current_Ang_L, Delta_Ang_L,
                Rate_L))
        Switch_Mesh_L = !Switch_Mesh_L;
    if (advance(*Reference_R, Invert_Right_Rate, rightAngRate, limit, rightPreviousAng, Current_Ang_R, Delta_Ang_R,
                Rate_R))
        Switch_Mesh_R = !Switch_Mesh_R;
}

/// Tells whether the rate wrapped.
bool Static_Track_Parent_CS::advance(const Transform& wheel, bool invert, float angleRate, float limit, float& previous,
                                     float& current, float& delta, float& rate) {
    current = turnAbout(wheel, Reference_Rotation_Axis);
    // This is the way from the present angle back to the previous one, so it is positive while the
    // angle falls. It takes the short way round: when the wheel goes from 179 to -179 it is -2,
    // not 358.
    delta = deltaAngle(current, previous);
    if (invert)
        delta = -delta;
    // With a limit of 0.4 and 18 degrees a piece, at most 7.2 degrees count. The rest is dropped
    // and not made up later, because previous takes the wheel's true angle.
    delta = clamp(delta, -limit * angleRate, limit * angleRate);
    previous = current;

    // At a rate of 0.9, a delta of 3.6 with 18 degrees a piece adds 0.2, and 1.1 wraps to 0.1.
    // Going back, 0.1 less 0.2 is -0.1, which std::fmod leaves negative, and adding 1 makes it
    // 0.9.
    rate += delta / angleRate;
    if (!std::isfinite(rate)) {
        rate = 0;
        return false;
    }
    if (rate > 1) {
        rate = std::fmod(rate, 1.0f);
        return true;
    }
    if (rate < 0) {
        rate = std::fmod(rate, 1.0f) + 1;
        return true;
    }
    return false;
}

// Measured in the root's space, so the tank's own motion drops out and only the wheel's travel on
// it is left. An index out of range or a missing wheel gives no movement.
Vec3 Static_Track_Parent_CS::Get_Anchor_Wheel_Delta(bool isLeft, int wheelIndex) const {
    const auto& wheels = isLeft ? Anchor_Wheels_L : Anchor_Wheels_R;
    const auto& starts = isLeft ? anchorWheelInitialLocalPositionsL : anchorWheelInitialLocalPositionsR;
    if (wheelIndex < 0 || wheelIndex >= std::ssize(wheels) || wheelIndex >= std::ssize(starts) || !wheels[wheelIndex])
        return Vec3(0);
    return transform().pointToLocal(wheels[wheelIndex]->position()) - starts[wheelIndex];
}

// Lays a line through points set off from the wheels by their radius and clearance, and reads off
// its height and heading where the piece rests. It returns false, with both results untouched,
// when there is no wheel.
bool Static_Track_Parent_CS::Get_Lower_Wheel_Line(bool isLeft, Vec3 restLocalPos, LocalAxis horizontalAxis,
                                                  LocalAxis moveAxis, float wheelRadius, float clearance,
                                                  float lineOffset, float moveDirection, Vec3& targetLocalPos,
                                                  float& targetAngleY) const {
    using Piece = Static_Track_Piece_CS;
    std::vector<Vec3>& points = linePoints_;
    points.clear();
    const float shift = (wheelRadius + clearance) * (moveDirection >= 0 ? 1.0f : -1.0f) + lineOffset;
    for (const Ref<Transform>& wheel : isLeft ? Anchor_Wheels_L : Anchor_Wheels_R) {
        if (!wheel)
            continue;
        Vec3 point = transform().pointToLocal(wheel->position());
        Piece::Set_Axis(point, moveAxis, Piece::Get_Axis(point, moveAxis) + shift);
        points.push_back(point);
    }
    if (points.empty())
        return false;
    // An insertion sort keeps wheels at one place in their order, as a stable sort does, without a buffer.
    for (std::size_t i = 1; i < points.size(); ++i)
        for (std::size_t j = i;
             j > 0 && Piece::Get_Axis(points[j], horizontalAxis) < Piece::Get_Axis(points[j - 1], horizontalAxis); --j)
            std::swap(points[j], points[j - 1]);

    targetLocalPos = restLocalPos;
    if (points.size() == 1) {
        Piece::Set_Axis(targetLocalPos, moveAxis, Piece::Get_Axis(points[0], moveAxis));
        targetAngleY = 0;
        return true;
    }
    const float along = Piece::Get_Axis(restLocalPos, horizontalAxis);
    const auto at = [&](std::size_t i) { return Piece::Get_Axis(points[i], horizontalAxis); };
    std::size_t segment = 0;
    bool found = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (along >= at(i) && along <= at(i + 1)) {
            segment = i;
            found = true;
            break;
        }
    // Past the last wheel the last segment is taken, and before the first wheel segment 0 stays.
    // The clamp of u then holds the piece at the end wheel's height instead of running the slope
    // on.
    if (!found && along > at(0))
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (at(i + 1) < along)
                segment = i;
    const Vec3 start = points[segment];
    const Vec3 end = points[segment + 1];
    const float span = at(segment + 1) - at(segment);
    const float u = approximately(at(segment), at(segment + 1)) ? 0 : clamp01((along - at(segment)) / span);
    const float startMove = Piece::Get_Axis(start, moveAxis);
    Piece::Set_Axis(targetLocalPos, moveAxis, startMove + (Piece::Get_Axis(end, moveAxis) - startMove) * u);
    targetAngleY = std::atan2(end.x - start.x, end.z - start.z) * radToDeg;
    return true;
}

// The pieces.

float Static_Track_Piece_CS::Get_Axis(Vec3 vector, LocalAxis axis) {
    return axis == LocalAxis::Y ? vector.y : axis == LocalAxis::Z ? vector.z : vector.x;
}

void Static_Track_Piece_CS::Set_Axis(Vec3& vector, LocalAxis axis, float value) {
    (axis == LocalAxis::Y ? vector.y : axis == LocalAxis::Z ? vector.z : vector.x) = value;
}

// A piece of a destroyed side ignores the pause, or the end of the pause would enable it before
// the repair.
void Static_Track_Piece_CS::Pause(bool paused) {
    if (!isRepairing)
        setEnabled(!paused);
}

// Builds a falling copy of the belt, walking from this piece along Front_Script. The count ends
// the walk, as a belt that closes on itself has no last piece. Each copy is told to become a free
// body first, since the hinges below need its Rigidbody, and is set to vanish after the delay.
void Static_Track_Piece_CS::Start_Breaking(float delay) {
    constexpr float linkBreakForce = 100000; // N.
    if (Parent_Script)
        Parent_Script->Rate_L = Parent_Script->Rate_R = 0;
    std::vector<Ref<Object>> links;
    const Static_Track_Piece_CS* piece = this;
    for (int i = 0; i < Pieces_Count && piece; ++i) {
        if (Object* link = Prefab::again(piece->object(), transform().parent())) {
            // Every piece of the copy is told, as the message reaches the copy and all below it.
            for (Static_Track_Piece_CS* copy : link->getAllInChildren<Static_Track_Piece_CS>(Inactive::Include))
                copy->Duplicated();
            link->destroy(delay);
            links.emplace_back(*link);
        }
        piece = piece->Front_Script ? &*piece->Front_Script : nullptr;
    }
    // Joins each link to the next at its front end, half a piece ahead, and leaves the first and
    // last apart. Writing i + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < links.size(); ++i) {
        auto& hinge = links[i]->add<HingeJoint>();
        hinge.setConnectedBody(links[i + 1]->get<Rigidbody>());
        hinge.setAnchor({0, 0, Half_Length});
        hinge.setAxis(Axis::right);
        hinge.breakForce = linkBreakForce;
    }
}

void Static_Track_Piece_CS::Duplicated() {
    if (Renderer* renderer = object().get<Renderer>())
        renderer->setEnabled(true);
    auto& body = object().getOrAdd<Rigidbody>();
    if (Parent_Script)
        body.setMass(Parent_Script->Mass);
    // Each link's sphere just touches the next link but one, and a chain of spheres would roll on for ever: the pins'
    // rub stills it, so that a fallen belt lies still within seconds on either processor.
    body.angularDrag = 1;
    for (Collider* collider : object().getAll<Collider>())
        collider->setEnabled(true);
    object().addChild("Reinforce").add<SphereCollider>(2 * Half_Length);
    transform().setParent(nullptr);
    // At once, so that it never starts and takes the link back into the belt.
    destroyNow();
}

void Static_Track_Piece_CS::Track_Destroyed_Linkage(bool isLeft) {
    if (isLeft != Is_Left)
        return;
    if (Renderer* renderer = object().get<Renderer>())
        renderer->setEnabled(false);
    setEnabled(false);
    isRepairing = true;
}

void Static_Track_Piece_CS::Track_Repaired_Linkage(bool isLeft) {
    if (isLeft != Is_Left)
        return;
    if (Renderer* renderer = object().get<Renderer>())
        renderer->setEnabled(true);
    setEnabled(true);
    isRepairing = false;
}

void Static_Track_Piece_CS::onStart() {
    if (Type < Fixed || Type > LowerLine)
        return;
    if (Type == Anchored)
        findAnchor();
    restInvisiblePos = invisiblePos = transform().localPosition();
    restInvisibleAngY = invisibleAngY = transform().localEuler().y;
}

// findAnchor and followAnchor both read the anchor here and the two values are compared, so
// Use_Root_Space_Anchor and the axes must stay the same after the start.
float Static_Track_Piece_CS::anchorPosition() const {
    if (Use_Root_Space_Anchor && transform().parent())
        return Get_Axis(transform().parent()->pointToLocal(Anchor_Transform->position()), Track_Move_Axis);
    return Get_Axis(Anchor_Transform->localPosition(), Anchor_Move_Axis);
}

void Static_Track_Piece_CS::findAnchor() {
    if (!Anchor_Transform) {
        const Transform* parent = transform().parent();
        if (Transform* found = findUnder(parent ? parent->parent() : nullptr, Anchor_Parent_Name, Anchor_Name))
            Anchor_Transform = *found;
    }
    if (!Anchor_Transform) {
        Log::warning("'Anchor_Transform' cannot be found in {}.", object().name);
        Type = Dynamic;
        return;
    }
    initialMovePos = Get_Axis(transform().localPosition(), Track_Move_Axis);
    anchorInitialMovePos = anchorPosition();
}

// Runs after the root's update, so the rates are this frame's. The neighbours' unslid poses may be
// a frame old, depending on which piece goes first.
void Static_Track_Piece_CS::onLateUpdate() {
    if (!Parent_Script || !Parent_Script->Is_Visible)
        return;
    switch (Type) {
    case Anchored:
        followAnchor();
        break;
    case Dynamic:
        followNeighbours();
        break;
    case LowerLine:
        followLowerLine();
        break;
    case Fixed:
        break;
    default:
        return;
    }
    slide();
}

// A rest of 10 degrees, an angle of 40, a limit of 15 and a rate of 0.5 give 10 + 15 * 0.5 = 17.5.
// The limit applies before the rate.
float Static_Track_Piece_CS::restAngleStep(float angle, float rate) const {
    const float deviation = clamp(deltaAngle(restInvisibleAngY, angle), -Max_Angle_Deviation, Max_Angle_Deviation);
    return restInvisibleAngY + deviation * clamp01(rate);
}

// Heading from the rear neighbour's front end to the front neighbour's rear end, the gap this
// piece has to fill. Callers check that both neighbours exist. Ends 0.1 apart in x and 1 in z give
// about 5.7 degrees.
float Static_Track_Piece_CS::neighbourAngle() const {
    const auto offset = [&](float yaw) {
        return Vec3(std::sin(yaw * degToRad), 0, std::cos(yaw * degToRad)) * Half_Length;
    };
    const Vec3 from = Rear_Script->invisiblePos + offset(Rear_Script->invisibleAngY);
    const Vec3 to = Front_Script->invisiblePos - offset(Front_Script->invisibleAngY);
    return std::atan2(to.x - from.x, to.z - from.z) * radToDeg;
}

void Static_Track_Piece_CS::followAnchor() {
    if (!Anchor_Transform)
        return;
    // Starting from rest each frame keeps the anchor's movement from adding up.
    invisiblePos = restInvisiblePos;
    if (Use_Wheel_Delta_Anchor) {
        const Vec3 delta =
            limitLength(Parent_Script->Get_Anchor_Wheel_Delta(Is_Left, Anchor_Wheel_Index), Max_Anchor_Move);
        invisiblePos += delta * clamp01(Wheel_Delta_Influence) * clamp01(Anchor_Follow_Rate);
    } else {
        float move = (anchorPosition() - anchorInitialMovePos) * clamp01(Anchor_Follow_Rate);
        if (Max_Anchor_Move > 0)
            move = clamp(move, -Max_Anchor_Move, Max_Anchor_Move);
        Set_Axis(invisiblePos, Track_Move_Axis, initialMovePos + move);
    }
    if (!Simple_Flag && Rear_Script && Front_Script)
        invisibleAngY = restAngleStep(neighbourAngle() + Invert_Angle, Anchor_Follow_Rate);
}

void Static_Track_Piece_CS::followNeighbours() {
    if (!Rear_Script || !Front_Script)
        return;
    const Vec3 rearOffset = Rear_Script->invisiblePos - Rear_Script->restInvisiblePos;
    const Vec3 frontOffset = Front_Script->invisiblePos - Front_Script->restInvisiblePos;
    const Vec3 offset = limitLength((rearOffset + frontOffset) / 2.0f, Max_Dynamic_Move);
    invisiblePos = restInvisiblePos + offset * clamp01(Neighbour_Delta_Influence);
    // The simple way is half way between the neighbours' angles by the shorter side: 350 and 10
    // give 360, not 180.
    const float angle = Simple_Flag ? Rear_Script->invisibleAngY +
                                          deltaAngle(Rear_Script->invisibleAngY, Front_Script->invisibleAngY) / 2
                                    : neighbourAngle() + Invert_Angle;
    invisibleAngY = restAngleStep(angle, Dynamic_Follow_Rate);
}

void Static_Track_Piece_CS::followLowerLine() {
    if (!Use_Lower_Wheel_Line)
        return;
    Vec3 point;
    float heading = 0;
    if (!Parent_Script->Get_Lower_Wheel_Line(Is_Left, restInvisiblePos, Lower_Line_Horizontal_Axis, Track_Move_Axis,
                                             Lower_Line_Wheel_Radius, Lower_Line_Clearance, Lower_Line_Offset,
                                             Lower_Line_Move_Direction, point, heading))
        return;
    invisiblePos = restInvisiblePos + (point - restInvisiblePos) * clamp01(Lower_Line_Follow_Rate);
    invisibleAngY = restAngleStep(heading, Lower_Line_Follow_Rate);
}

void Static_Track_Piece_CS::slide() {
    // A pose that is not finite is not written, so the piece keeps its last place.
    if (!This_Transform || !Rear_Script || !finite(invisiblePos) || !finite(Rear_Script->invisiblePos))
        return;
    float rate = Is_Left ? Parent_Script->Rate_L : Parent_Script->Rate_R;
    rate = std::isfinite(rate) ? clamp01(rate) : 0;
    // At 0.25 the piece stands a quarter of the way to its rear neighbour's place, and at 1 it is
    // there. The wrap back to 0 therefore leaves the belt's outline as it was, with another piece
    // in each place. The neighbour's unslid pose is read, as its slid one would count the rate
    // twice.
    This_Transform->setLocalPosition(invisiblePos + (Rear_Script->invisiblePos - invisiblePos) * rate);
    currentAngles.y = invisibleAngY + deltaAngle(invisibleAngY, Rear_Script->invisibleAngY) * rate;
    This_Transform->setLocalEuler(currentAngles);
}

} // namespace game
