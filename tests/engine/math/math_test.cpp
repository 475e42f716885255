/*
 * Pins down the edge cases of scalar helpers, rotations, geometry, curves, colours and random
 * numbers. Expected values are worked out by hand and mostly compared exactly or within a small
 * tolerance. The tests need no world and share no state, so they can run in any order.
 */
#include "engine/math/curve.hpp"
#include "engine/math/geometry.hpp"
#include "engine/math/random.hpp"
#include "support/matchers.hpp"

#include <set>

namespace engine {
namespace {

using support::IsNear;

TEST(Scalars, KeepTheirPromisesAtTheEdges) {
    // The bounds are the wrong way round here, and the lower one wins.
    EXPECT_EQ(clamp(0.5f, 1, 0.75f), 1);
    EXPECT_EQ(lerp(2, 4, 7), 4);
    // A step longer than the way left lands exactly on the target, which is why the floats can be
    // compared for equality.
    EXPECT_EQ(moveTowards(0.1f, 0.3f, 5), 0.3f);
    EXPECT_EQ(repeat(-1, 360), 359);
    EXPECT_EQ(deltaAngle(350, 10), 20);
    // Ties go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(roundToInt(2.5f), 2);
    EXPECT_EQ(roundToInt(-3.5f), -4);
    // Converting a float that is not a number or out of range to an int is undefined in C++, so
    // these cases need fixed answers: 0 and the largest int.
    EXPECT_EQ(roundToInt(std::nanf("")), 0);
    EXPECT_EQ(floorToInt(infinity), std::numeric_limits<int>::max());
    // A vector this short counts as having no direction and gives zero instead of a unit vector.
    EXPECT_EQ(normalized(Vec3(1e-6f, 0, 0)), Vec3(0));
}

TEST(Scalars, SmoothDampArrivesWithoutOvershootAndSurvivesNoTime) {
    // The high starting velocity would carry the value far past 1 if the target did not stop it.
    float value = 0, velocity = 500;
    EXPECT_EQ(smoothDamp(value, 1, velocity, 0.2f, 0), 0);
    for (int i = 0; i < 100; ++i) {
        value = smoothDamp(value, 1, velocity, 0.2f, 0.02f);
        EXPECT_LE(value, 1);
    }
    EXPECT_NEAR(value, 1, 1e-4f);
    velocity = 0;
    // A critically damped spring from rest has (1 + wt) / e^wt of its way left. With w = 2 / 1 and
    // t = 0.5, wt is 1, so 2 / e remains.
    EXPECT_NEAR(smoothDamp(0, 1, velocity, 1, 0.5f), 1 - 2 / std::exp(1.f), 1e-5f);
}

TEST(Rotations, AreLeftHandedAndApplyZThenXThenY) {
    EXPECT_THAT(fromEuler(0, 90, 0) * Axis::forward, IsNear(Axis::right));
    EXPECT_THAT(fromEuler(90, 0, 0) * Axis::forward, IsNear(-Axis::up));
    // Step by step: z turns right to up, x turns up to forward, and y turns forward to right
    // again. Another order would end elsewhere.
    EXPECT_THAT(fromEuler(90, 90, 90) * Axis::right, IsNear(Axis::right));
    // Angles come back between 0 and 360, so -20 reads as 340 and -30 as 330.
    EXPECT_THAT(toEuler(fromEuler(-20, -30, 40)), IsNear(Vec3(340, 330, 40), 0.01f));
    // With x at 90 degrees, y and z turn about the same axis. The result puts the whole turn into
    // y, 50 - 20 = 30, and leaves z at 0.
    EXPECT_THAT(toEuler(fromEuler(90, 50, 20)), IsNear(Vec3(90, 30, 0), 0.1f));
    EXPECT_THAT(lookRotation({1, 1, 0}) * Axis::right, IsNear(-Axis::forward));
    // Opposite vectors have a zero cross product, so the turn needs an axis from elsewhere.
    EXPECT_THAT(rotationBetween(Axis::up, -Axis::up) * Axis::up, IsNear(-Axis::up));
    // The short way from 350 to 10 degrees leads through 0. The long way would end up facing
    // backwards.
    for (const auto blend : {lerpRotation, slerpRotation})
        EXPECT_THAT(blend(fromEuler(0, 350, 0), fromEuler(0, 10, 0), 0.5f) * Axis::forward, IsNear(Axis::forward));
}

TEST(Geometry, TheClosestPointOfATriangleIsOnItsFaceEdgeOrCorner) {
    // The points lie, in order, above the face, beyond a leg, beyond the long side and beyond a
    // corner.
    const std::pair<Vec3, Vec3> cases[] = {
        {{1, 1, 5}, {1, 1, 0}}, {{2, -3, 1}, {2, 0, 0}}, {{3, 3, 0}, {2, 2, 0}}, {{9, -1, 0}, {4, 0, 0}}};
    for (const auto& [point, closest] : cases)
        EXPECT_THAT(closestPointOnTriangle(point, {0, 0, 0}, {4, 0, 0}, {0, 4, 0}), IsNear(closest));
}

TEST(Geometry, RectanglesOverlapWhenTheyShareAreaNotWhenTheyOnlyTouch) {
    const Rect square{{0, 0}, {2, 2}};
    const std::pair<Rect, bool> cases[] = {
        {{{1, 1}, {3, 3}}, true},  {{{0.5f, 0.5f}, {1, 1}}, true}, {{{-1, -1}, {3, 3}}, true},
        {{{2, 0}, {3, 2}}, false}, {{{0, 2}, {2, 3}}, false},      {{{3, 3}, {4, 4}}, false},
    };
    // Each pair is asked both ways, as a rectangle inside another must give the same answer as the
    // one around it.
    for (const auto& [other, overlapping] : cases) {
        EXPECT_EQ(square.overlaps(other), overlapping);
        EXPECT_EQ(other.overlaps(square), overlapping);
    }
}

TEST(Curves, InterpolateClampAndLoop) {
    EXPECT_EQ(Curve().evaluate(1), 0);
    // Keys given without tangents are joined smoothly: a quarter of the way eases to 0.15625,
    // times 8 is 1.25. The linear curve gives 2 at the same time.
    EXPECT_FLOAT_EQ((Curve{{0, 0}, {2, 8}}).evaluate(0.5f), 1.25f);
    Curve line = Curve::linear({{0, 0}, {2, 8}, {4, 4}});
    EXPECT_FLOAT_EQ(line.evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(line.evaluate(7), 4);
    // The curve is 4 long, so 7 wraps to 3, halfway between the values 8 and 4. Without looping it
    // held the last value, 4.
    line.loops = true;
    EXPECT_FLOAT_EQ(line.evaluate(7), 6);
    EXPECT_EQ(Gradient::between(Color::black, Color::white).evaluate(0.5f), Color::grey);
}

TEST(Colors, ConvertBetweenTheirNotations) {
    EXPECT_EQ(Color::parse("#f80").value().toHex(), "FF8800FF");
    EXPECT_FALSE(Color::parse("#12345g"));
    EXPECT_THAT(Color::fromHsv(0.5f, 0.5f, 1).toVector(), IsNear(Vec4(0.5f, 1, 1, 1)));
    // Red with half as much blue lies at 330 degrees, which is 11/12 of the circle.
    EXPECT_THAT((Color{1, 0, 0.5f}).toHsv(), IsNear(Vec3(11 / 12.f, 1, 1)));
}

TEST(RandomNumbers, RepeatBySeedAndLeaveOutTheTopOfAnIntRange) {
    Random first(7), second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The top of an int range is left out, so -1, 0 and 1 are what can come. An empty range
        // gives its bottom.
        const int value = first.range(-1, 2);
        EXPECT_EQ(value, second.range(-1, 2));
        seen.insert(value);
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(first.range(3, 3), 3);
}

} // namespace
} // namespace engine
