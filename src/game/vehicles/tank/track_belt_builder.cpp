/*
 * Builds both track belts in one pass: a layout function lists the left belt's placements, `Build`
 * mirrors each for the right belt, and both become children of a fresh root. The order of the
 * placements is also the neighbour order round the loop, because the later passes know a piece by
 * its index in its `Chain`. Linking, anchoring and the lower line then run in that order, and the
 * last overwrites the `Type` that anchoring set. Without an animation parent the chains hold only
 * empty references, and these passes change nothing.
 */
#include "game/vehicles/tank/track_belt_builder.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

/// atan2 of the first-coordinate difference over the third, in degrees.
float headingBetween(Vec3 from, Vec3 to) {
    // Used as a piece's yaw: 0 points along the third coordinate and 90 along the first.
    return std::atan2(to.x - from.x, to.z - from.z) * radToDeg;
}

/// Segments of a half circle for a wanted step, halves going to the even neighbour.
int arcSegments(float stepAngle) {
    // A step of 15 gives 12 segments, 7 gives 26 (from 25.7) and 72 gives 2 (from 2.5). Steps
    // below 1 count as 1, which avoids a division by zero and caps the result at 180; the outer
    // floor catches steps so large that the quotient rounds to 0.
    return std::max(1, static_cast<int>(std::nearbyint(180 / std::max(stepAngle, 1.0f))));
}

// Piece centres sit where a regular polygon with sides of length `pitch` touches its inner circle,
// so neighbouring pieces meet end to end at the polygon's corners. A pitch of 0.25 at 15 degrees
// gives 0.25 / (2 * tan 7.5°), about 0.95. A finer step therefore makes a larger arc, not just a
// smoother one.
float arcRadius(float pitch, float angle) {
    return pitch / (2 * std::tan(angle * degToRad / 2));
}

} // namespace

void StaticTrackBeltBuilder::onStart() {
    if (rebuildOnStart)
        Build();
}

void StaticTrackBeltBuilder::DestroyObject(Object& object) {
    object.destroy();
}

// The curve leaves p0 towards p1 and reaches p2 coming from p1, so a rounded corner runs into both
// of its sides without a kink.
Vec3 StaticTrackBeltBuilder::QuadraticBezier(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

// `Build` numbers from 1, so the second look starts with the second piece. A missing second mesh
// falls back to the first mesh of the same side, so one belt can alternate while the other does
// not.
const std::shared_ptr<Mesh>& StaticTrackBeltBuilder::GetMesh(bool isLeft, int number) const {
    const auto& second = isLeft ? leftSecondTrackMesh : rightSecondTrackMesh;
    if (useSecondPiece && number % 2 == 0 && second)
        return second;
    return isLeft ? leftTrackMesh : rightTrackMesh;
}

// Falls back independently of the mesh: an even piece may pair the second mesh with the first
// materials, or the reverse.
const StaticTrackBeltBuilder::MaterialList& StaticTrackBeltBuilder::GetMaterials(int number) const {
    if (useSecondPiece && number % 2 == 0 && !secondTrackMaterials.empty())
        return secondTrackMaterials;
    return trackMaterials;
}

Object& StaticTrackBeltBuilder::Build() {
    if (Transform* old = transform().find(generatedRootName)) {
        // Renamed, so that the new root is the one found by name from now on.
        old->object().name += " (old)";
        DestroyObject(old->object());
    }
    Object& root = object().addChild(generatedRootName);
    root.transform().setLocalEuler(generatedRootLocalEulerAngles);

    // Stays null when scripts are off or a reference wheel is missing; `addPiece` then makes
    // pieces with only their look and collider.
    Static_Track_Parent_CS* parent = nullptr;
    if (addStaticTrackScripts) {
        if (!leftReferenceWheel || !rightReferenceWheel) {
            Log::warning("StaticTrackBeltBuilder: Reference wheels are not assigned. Track pieces will be created "
                         "without Static_Track animation scripts.");
        } else {
            parent = &root.getOrAdd<Static_Track_Parent_CS>();
            parent->Reference_L = leftReferenceWheel;
            parent->Reference_R = rightReferenceWheel;
            // Floored like the pitch in `arcLoop`, so a zero or negative `spacing` still gives a
            // positive length.
            parent->Length = std::max(spacing, 0.01f);
            parent->Radius_Offset = referenceRadiusOffset;
            parent->Mass = brokenTrackPieceMass;
            parent->Reference_Rotation_Axis = referenceRotationAxis;
            parent->Invert_Left_Rate = invertLeftRate;
            parent->Invert_Right_Rate = invertRightRate;
            parent->Anchor_Wheels_L = leftAnchorWheels;
            parent->Anchor_Wheels_R = rightAnchorWheels;
        }
    }

    Chain left;
    Chain right;
    int number = 0;
    for (const Placement& place : shapeMode == TrackShapeMode::ArcLoop ? arcLoop() : trapezoid()) {
        ++number;
        left.emplace_back(addPiece(root, parent, true, number, place));
        // Only the sideways coordinate changes sign. Number, height and yaw are shared, so equal
        // indices in the two chains face each other.
        right.emplace_back(addPiece(root, parent, false, number, {place.position * Vec3(1, -1, 1), place.yaw}));
    }
    link(left);
    link(right);
    anchor(left, true, leftAnchorWheels, root);
    anchor(right, false, rightAnchorWheels, root);
    // Has to follow anchoring: it turns Anchored and Dynamic pieces into LowerLine ones, and
    // `anchor` would turn them back.
    layLowerLine(left, leftAnchorWheels, root);
    layLowerLine(right, rightAnchorWheels, root);
    return root;
}

// The loop starts at the foot of the front arc, at height 0, climbs to 2 * rf, returns along the
// upper straight, descends the rear arc and comes back along the lower straight. Each arc has one
// piece more than it has segments, since both of its ends carry one. The defaults give 13 + 16 +
// 13 + 16 = 58 pieces a belt.
std::vector<StaticTrackBeltBuilder::Placement> StaticTrackBeltBuilder::arcLoop() const {
    const float pitch = std::max(spacing, 0.01f);
    const int frontSegments = arcSegments(frontArcStepAngle);
    const int rearSegments = arcSegments(rearArcStepAngle);
    const float frontAngle = 180.0f / static_cast<float>(frontSegments);
    const float rearAngle = 180.0f / static_cast<float>(rearSegments);
    const float rf = arcRadius(pitch, frontAngle);
    const float rr = arcRadius(pitch, rearAngle);
    // Each straight takes up h of the height difference, so the rear arc spans the heights from h
    // to 2 * rf - h. Negative when the rear arc is the larger.
    const float h = rf - rr;
    const int n = straightPieces;
    float b = 0;
    float slope = 0;
    if (n > 0) {
        b = pitch * static_cast<float>(n);
        // A straight shorter than the height it must bridge has no slope, and `asin` would leave
        // its domain. Setting b to 0 drops both straights and puts the arcs one spacing apart.
        if (std::abs(h) > b) {
            b = 0;
        } else {
            // The pieces of a straight form the hypotenuse, h its rise and b, from here on, its
            // length along the belt. With 16 pieces of 0.25 and h = 0.4, the slope is asin(0.4 /
            // 4), about 5.7 degrees, and b shrinks from 4 to about 3.98.
            slope = std::asin(h / b);
            // Equal arcs keep b as it is, because h / tan(slope) would be 0 / 0.
            if (!approximately(slope, 0))
                b = h / std::tan(slope);
            slope *= radToDeg;
        }
    }
    const float y = distance / 2;
    const float fn = static_cast<float>(n);
    std::vector<Placement> places;
    for (int i = 0; i <= frontSegments; ++i) {
        // Theta runs from 270 to 450 degrees: the height goes from 0 to 2 * rf while the cosine
        // bulges the arc forward by rf at its middle.
        const float theta = (static_cast<float>(i) * frontAngle + 270) * degToRad;
        places.push_back({{rf * std::sin(theta) + rf, y, rf * std::cos(theta)}, static_cast<float>(i) * frontAngle});
    }
    if (b != 0 && n > 0)
        for (int i = 0; i < n; ++i) {
            const float k = static_cast<float>(i) + 0.5f;
            // The extra half spacing leaves room for the second half of the arc's last piece,
            // which is centred on the arc's end. By default the centres run from -0.25 to -4, and
            // the rear arc starts at -4.25.
            places.push_back({{2 * rf - h / fn * k, y, -b / fn * k - spacing / 2}, slope + 180});
        }
    for (int i = 0; i <= rearSegments; ++i) {
        const float theta = (static_cast<float>(i) * rearAngle + 90) * degToRad;
        // Both arcs are centred at height rf; only their radii differ.
        places.push_back({{rr * std::sin(theta) + rf, y, rr * std::cos(theta) - (spacing + b)},
                          static_cast<float>(i) * rearAngle + 180});
    }
    if (b != 0 && n > 0)
        for (int i = 0; i < n; ++i) {
            const float k = static_cast<float>(i) + 0.5f;
            // Falls from height h back to 0 and ends one piece short of the first placement, which
            // closes the loop.
            places.push_back({{rf - rr - h / fn * k, y, b / fn * k - (spacing / 2 + b)}, -slope});
        }
    return places;
}

std::vector<StaticTrackBeltBuilder::Placement> StaticTrackBeltBuilder::trapezoid() const {
    const float length = std::max(profileLength, 0.1f);
    const float y = distance / 2;
    // Side i runs from corner i to corner i + 1: upper run, front slope, lower run, rear slope.
    // `sidePieces` below must keep the same order. The insets pull the lower corners inwards, by
    // default to -0.55 and -5.45 under an upper run from -6 to 0.
    const std::array<Vec3, 4> corners{Vec3(profileUpperHeight, y, -length), Vec3(profileUpperHeight, y, 0),
                                      Vec3(profileLowerHeight, y, -std::max(profileFrontInset, 0.0f)),
                                      Vec3(profileLowerHeight, y, std::max(profileRearInset, 0.0f) - length)};
    // `spacing` plays no part in this layout; the counts set the gaps. By default the upper run
    // keeps 5.5 m between its rounded corners, so 18 pieces lie about 0.31 m apart.
    const std::array<int, 4> sidePieces{std::max(1, profileUpperPieces), std::max(1, profileFrontSlopePieces),
                                        std::max(1, profileLowerPieces), std::max(1, profileRearSlopePieces)};
    const float radius = std::max(profileCornerRadius, 0.0f);
    const int cornerPieces = radius > 0 ? std::max(1, profileCornerPieces) : 0;

    std::array<Vec3, 4> entries;
    std::array<Vec3, 4> exits;
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner = corners[i];
        const Vec3 previous = corners[(i + 3) % 4];
        const Vec3 next = corners[(i + 1) % 4];
        // Each side is cut at both ends, and 0.45 leaves at least a tenth of it straight. The
        // default front slope, about 1.32 m long, would allow 0.59, so the radius of 0.25 stands.
        const float cut =
            std::min({radius, 0.45f * glm::distance(corner, previous), 0.45f * glm::distance(corner, next)});
        // An uncut corner is entered and left at the corner itself. Coinciding corners also get a
        // cut of 0, which keeps a zero vector out of `normalize`.
        entries[i] = cut > 0 ? corner + normalize(previous - corner) * cut : corner;
        exits[i] = cut > 0 ? corner + normalize(next - corner) * cut : corner;
    }

    std::vector<Placement> places;
    for (int i = 0; i < 4; ++i) {
        const Vec3 from = exits[i];
        const Vec3 to = entries[(i + 1) % 4];
        const float heading = headingBetween(from, to);
        for (int k = 0; k < sidePieces[i]; ++k)
            places.push_back(
                {mix(from, to, (static_cast<float>(k) + 0.5f) / static_cast<float>(sidePieces[i])), heading});
        // The corner after the side, so corner 0 comes last and closes the loop.
        const int c = (i + 1) % 4;
        for (int k = 0; k < cornerPieces; ++k) {
            // Midpoints of equal shares: four pieces sit at 0.125, 0.375, 0.625 and 0.875, clear
            // of the curve's ends where the sides begin.
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(cornerPieces);
            const auto at = [&](float s) { return QuadraticBezier(entries[c], corners[c], exits[c], clamp01(s)); };
            // The heading is the direction between two points just before and after t. Clamping
            // matters above 50 corner pieces, where t - 0.01 falls below 0.
            places.push_back({at(t), headingBetween(at(t - 0.01f), at(t + 0.01f))});
        }
    }
    return places;
}

Static_Track_Piece_CS* StaticTrackBeltBuilder::addPiece(Object& root, Static_Track_Parent_CS* parent, bool isLeft,
                                                        int number, Placement placement) {
    // Each piece keeps the template that made it, from which a broken belt makes its loose links.
    Object& piece = Prefab::instantiateKept(pieceTemplate(parent, isLeft, number), &root.transform());
    piece.transform().setLocalPosition(placement.position);
    piece.transform().setLocalEuler({0, pieceAdditionalYRotation + placement.yaw, -90});
    if (!parent)
        return nullptr;
    // The template adds this script exactly when it was given a parent, so `require` relies on the
    // null check above.
    auto& script = piece.require<Static_Track_Piece_CS>();
    script.Anchor_Move_Axis = anchorWheelMoveAxis;
    script.Track_Move_Axis = trackMoveAxis;
    copyFollowValues(script);
    script.Use_Root_Space_Anchor = useRootSpaceAnchor;
    copyLowerLineValues(script);
    return &script;
}

std::shared_ptr<const Prefab> StaticTrackBeltBuilder::pieceTemplate(Static_Track_Parent_CS* parent, bool isLeft,
                                                                    int number) const {
    struct Look {
        std::shared_ptr<Mesh> mesh;
        MaterialList materials;
        int layer = 0;
        bool box = false;
        Vec3 boxCenter, boxSize;
        std::shared_ptr<const PhysicsMaterial> boxMaterial;
        float halfLength = 0;
    };
    // The template outlives this call, so it captures copies of the settings instead of the
    // builder; later changes to the builder's fields do not reach pieces already laid.
    const Look look{GetMesh(isLeft, number), GetMaterials(number), generatedPiecesLayer, addBoxCollider,
                    colliderCenter,          colliderSize,         colliderMaterial,     spacing / 2};
    const Ref<Static_Track_Parent_CS> belts = parent ? Ref<Static_Track_Parent_CS>(*parent) : nullptr;
    const bool animated = parent != nullptr;
    const std::string name = fmt::format("TrackBelt_{}_{:03}", isLeft ? "L" : "R", number);
    return std::make_shared<const Prefab>(name, [look, belts, animated, isLeft](Object& piece) {
        piece.setLayer(look.layer);
        if (look.mesh) {
            piece.add<MeshFilter>(look.mesh);
            auto& renderer = piece.add<MeshRenderer>();
            if (!look.materials.empty())
                renderer.setMaterials(look.materials);
        }
        if (look.box)
            piece.add<BoxCollider>(look.boxSize, look.boxCenter).material = look.boxMaterial;
        if (!animated)
            return;
        auto& script = piece.add<Static_Track_Piece_CS>();
        script.This_Transform = piece.transform();
        script.Parent_Script = belts;
        script.Type = Static_Track_Piece_CS::Fixed;
        script.Is_Left = isLeft;
        // Filled in by `link`, once the length of the chain is known.
        script.Pieces_Count = 0;
        script.Half_Length = look.halfLength;
    });
}

void StaticTrackBeltBuilder::copyFollowValues(Static_Track_Piece_CS& piece) const {
    piece.Anchor_Follow_Rate = anchorFollowRate;
    piece.Dynamic_Follow_Rate = dynamicFollowRate;
    piece.Neighbour_Delta_Influence = neighbourDeltaInfluence;
    piece.Max_Anchor_Move = maxAnchorMove;
    piece.Max_Dynamic_Move = maxDynamicMove;
    piece.Max_Angle_Deviation = maxAngleDeviation;
}

void StaticTrackBeltBuilder::copyLowerLineValues(Static_Track_Piece_CS& piece) const {
    piece.Lower_Line_Horizontal_Axis = lowerLineHorizontalAxis;
    piece.Lower_Line_Wheel_Radius = lowerLineWheelRadius;
    piece.Lower_Line_Clearance = lowerLineClearance;
    piece.Lower_Line_Offset = lowerLineOffset;
    piece.Lower_Line_Move_Direction = lowerLineMoveDirection;
    piece.Lower_Line_Follow_Rate = lowerLineFollowRate;
}

void StaticTrackBeltBuilder::link(Chain& chain) {
    // One parent serves the whole build, so the entries are all set or all empty and testing the
    // first is enough.
    if (chain.empty() || !chain.front())
        return;
    const std::size_t count = chain.size();
    for (std::size_t i = 0; i < count; ++i) {
        Static_Track_Piece_CS* piece = chain[i] ? &*chain[i] : nullptr;
        if (!piece)
            continue;
        const Ref<Static_Track_Piece_CS>& front = chain[(i + 1) % count];
        // Adding `count` first keeps the unsigned index from wrapping below zero. In a chain of
        // 58, piece 0 has piece 57 behind it, and piece 57 has piece 0 in front.
        const Ref<Static_Track_Piece_CS>& rear = chain[(i + count - 1) % count];
        piece->Front_Script = front;
        piece->Rear_Script = rear;
        if (front)
            piece->Front_Transform = front->transform();
        if (rear)
            piece->Rear_Transform = rear->transform();
        piece->Pieces_Count = static_cast<int>(count);
    }
}

void StaticTrackBeltBuilder::anchor(Chain& chain, bool /*isLeft*/, const std::vector<Ref<Transform>>& wheels,
                                    Object& root) const {
    if (wheels.empty() || chain.empty())
        return;
    const float range = std::max(anchorEffectiveRange, 0.0f);
    // `range` decides whether a wheel is close enough to the belt to count, `reach` which pieces
    // it then claims. The reach is at least one spacing, even when the range is set smaller.
    const float reach = std::max(anchorEffectiveRange, spacing);
    std::vector<bool> anchored(chain.size(), false);
    for (int w = 0; w < std::ssize(wheels); ++w) {
        if (!wheels[w])
            continue;
        const Vec3 wheel = root.transform().pointToLocal(wheels[w]->position());
        std::optional<std::size_t> nearest;
        float nearestDistance = infinity;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!chain[i])
                continue;
            const Vec3 at = chain[i]->transform().localPosition();
            // The sideways coordinate is left out, so a wheel need not be in line with the belt's
            // centre.
            const float squared = square(at.x - wheel.x) + square(at.z - wheel.z);
            if (squared < nearestDistance) {
                nearestDistance = squared;
                nearest = i;
            }
        }
        // A wheel is passed over when its nearest piece already belongs to an earlier wheel.
        if (!nearest || std::sqrt(nearestDistance) > range || anchored[*nearest])
            continue;
        const float wheelAlong = GetAxis(wheel, anchorInfluenceHorizontalAxis);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!chain[i])
                continue;
            const float apart =
                std::abs(GetAxis(chain[i]->transform().localPosition(), anchorInfluenceHorizontalAxis) - wheelAlong);
            if (apart > reach)
                continue;
            // A piece within reach of two accepted wheels ends up with the later one, as
            // everything set here is overwritten.
            Static_Track_Piece_CS& piece = *chain[i];
            piece.Type = Static_Track_Piece_CS::Anchored;
            piece.Anchor_Transform = wheels[w];
            piece.Anchor_Wheel_Index = w;
            copyFollowValues(piece);
            // Fades linearly with distance, but not below 0.2: with a reach of 0.35, a piece 0.07
            // away gets 0.8, and one 0.315 away gets 0.2 instead of 0.1.
            piece.Wheel_Delta_Influence = std::max(0.2f, 1 - clamp01(apart / reach));
            piece.Use_Wheel_Delta_Anchor = useWheelDeltaAnchors;
            anchored[i] = true;
        }
    }
    if (!adaptTrackToAnchorWheels)
        return;
    const int count = static_cast<int>(chain.size());
    for (int i = 0; i < count; ++i) {
        if (!anchored[i])
            continue;
        // With 2 pieces around an anchor at index 10, indices 8 to 12 are visited; anchored ones
        // among them keep their wheel.
        for (int k = std::max(0, i - dynamicPiecesAroundAnchors);
             k <= std::min(count - 1, i + dynamicPiecesAroundAnchors); ++k)
            if (chain[k] && chain[k]->Type != Static_Track_Piece_CS::Anchored) {
                chain[k]->Type = Static_Track_Piece_CS::Dynamic;
                copyFollowValues(*chain[k]);
            }
    }
}

void StaticTrackBeltBuilder::layLowerLine(Chain& chain, const std::vector<Ref<Transform>>& wheels, Object& root) const {
    if (!useLowerWheelLine || wheels.empty() || chain.empty())
        return;
    float lowest = infinity;
    float highest = -infinity;
    float moveSum = 0;
    int present = 0;
    for (const Ref<Transform>& wheel : wheels) {
        if (!wheel)
            continue;
        const Vec3 at = root.transform().pointToLocal(wheel->position());
        lowest = std::min(lowest, GetAxis(at, lowerLineHorizontalAxis));
        highest = std::max(highest, GetAxis(at, lowerLineHorizontalAxis));
        moveSum += GetAxis(at, trackMoveAxis);
        ++present;
    }
    // Every entry was empty, so there is no mean to divide out and no span to test against.
    if (present == 0)
        return;
    const float mean = moveSum / static_cast<float>(present);
    for (const Ref<Static_Track_Piece_CS>& entry : chain) {
        if (!entry)
            continue;
        const Vec3 at = entry->transform().localPosition();
        const float along = GetAxis(at, lowerLineHorizontalAxis);
        const float move = GetAxis(at, trackMoveAxis);
        // The wheels' mean splits the loop into its two runs, and the sign of the direction picks
        // one. The default of -1 takes the pieces at or below the mean.
        const bool sideOfMean = lowerLineMoveDirection >= 0 ? move >= mean : move <= mean;
        // Only pieces between the outermost wheels are laid on the line; those beyond keep the
        // type that anchoring left them.
        if (along < lowest || along > highest || !sideOfMean)
            continue;
        Static_Track_Piece_CS& piece = *entry;
        piece.Type = Static_Track_Piece_CS::LowerLine;
        piece.Use_Lower_Wheel_Line = true;
        piece.Track_Move_Axis = trackMoveAxis;
        copyLowerLineValues(piece);
    }
}

} // namespace game
