/*
 * Checks world and local coordinates against positions worked out by hand, through a parent that
 * is moved, turned and scaled, and then across a change of parent.
 */
#include "support/world.hpp"

namespace engine {
namespace {

using support::IsNear;

TEST(Transforms, FollowTheirAncestorsAndConvertBothWays) {
    support::World world;
    Transform& parent = Object::create().transform();
    Transform& child = parent.object().addChild().transform();
    child.setLocalPosition({0, 0, 1});
    EXPECT_EQ(child.position(), Vec3(0, 0, 1));

    parent.setLocalPose({{10, 0, 0}, fromEuler(0, 90, 0)});
    parent.setLocalScale({1, 2, 3});
    // (1, 1, 1) is (1, 1, 2) to the parent, (1, 2, 6) once scaled, (6, 2, -1) after the quarter
    // turn and (16, 2, -1) after the move.
    EXPECT_THAT(child.pointToWorld({1, 1, 1}), IsNear(Vec3(16, 2, -1))); // As the first reading since the move.
    EXPECT_THAT(child.position(), IsNear(Vec3(13, 0, 0)));
    EXPECT_THAT(child.forward(), IsNear(Axis::right));
    EXPECT_THAT(child.pointToLocal({16, 2, -1}), IsNear(Vec3(1)));
}

TEST(Transforms, KeepTheirWorldPoseUnderANewParentAndGoLast) {
    support::World world;
    Transform& parent = Object::create().transform();
    parent.object().addChild();
    parent.setLocalPose({{1, 2, 3}, fromEuler(10, 20, 30)});
    parent.setLocalScale(Vec3(2));
    Transform& moved = Object::create().transform();
    moved.setLocalPose({{5, 0, 0}, fromEuler(0, 45, 0)});

    moved.setParent(&parent);
    EXPECT_THAT(moved.position(), IsNear(Vec3(5, 0, 0)));
    EXPECT_LT(angleBetween(moved.rotation(), fromEuler(0, 45, 0)), 0.01f);
    // Under a parent of scale 2 the local scale must halve to keep the world size.
    EXPECT_THAT(moved.localScale(), IsNear(Vec3(0.5f)));
    EXPECT_EQ(moved.siblingIndex(), 1);

    support::expectError("cannot become a child");
    // This would make a ring, as moved is already a child of parent; the call is refused with an
    // error and changes nothing.
    parent.setParent(&moved);
    EXPECT_EQ(parent.parent(), nullptr);
}

} // namespace
} // namespace engine
