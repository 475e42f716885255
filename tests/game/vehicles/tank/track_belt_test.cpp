#include "engine/core/log.hpp"
#include "game/vehicles/tank/static_track.hpp"
#include "game/vehicles/tank/track_belt_builder.hpp"
#include "support/log_watch.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using namespace game;

int piecesOf(const Object& root, std::string_view side) {
    int count = 0;
    for (const Transform* child : root.transform().children())
        count += child->object().name.starts_with(std::string("TrackBelt_") + std::string(side)) ? 1 : 0;
    return count;
}

float highest(const Object& root) {
    float top = -infinity;
    for (const Transform* child : root.transform().children())
        top = std::max(top, child->localPosition().x);
    return top;
}

TEST(TrackBeltBuilder, LaysTheDefaultLoopsAndTrapezoidsWithTheirPieceCounts) {
    support::World world;
    StaticTrackBeltBuilder* builder = nullptr;
    assemble([&] { builder = &Object::create("Tank").add<StaticTrackBeltBuilder>(); });
    builder->addStaticTrackScripts = false;

    const Object& loop = builder->Build();
    // 12 segments a bend, so 13 pieces on each, and 16 on each straight.
    EXPECT_EQ(piecesOf(loop, "L"), 58);
    EXPECT_EQ(piecesOf(loop, "R"), 58);
    EXPECT_TRUE(loop.transform().find("TrackBelt_L_001"));
    EXPECT_TRUE(loop.transform().find("TrackBelt_R_058"));
    EXPECT_FALSE(loop.transform().find("TrackBelt_L_059"));
    EXPECT_EQ(loop.transform().find("TrackBelt_R_058")->localPosition().y, -1.1f);

    builder->rearArcStepAngle = 20;
    // The rear bend has 9 segments of radius 0.709 and the front one 12 of 0.949: the loop is 2 x 0.949 high.
    EXPECT_NEAR(highest(builder->Build()), 2 * 0.949f, 0.002f);

    builder->shapeMode = TrackShapeMode::TrapezoidProfile;
    world.runFrames(); // The replaced roots go at the end of the frame.
    const Object& trapezoid = builder->Build();
    EXPECT_EQ(piecesOf(trapezoid, "L"), 18 + 5 + 24 + 5 + 4 * 4);
    world.runFrames();
    EXPECT_EQ(builder->transform().childCount(), 1);
}

TEST(TrackBeltBuilder, PiecesByARoadWheelFollowItAndTheirNeighboursFollowThem) {
    support::World world;
    StaticTrackBeltBuilder* builder = nullptr;
    Ref<Transform> wheel;
    assemble([&] {
        Object& tank = Object::create("Tank");
        builder = &tank.add<StaticTrackBeltBuilder>();
        wheel = tank.addChild("Road wheel").transform();
    });
    // In the root's frame the wheel stands 0.3 above the lower run, at the middle of the loop.
    builder->generatedRootLocalEulerAngles = Vec3(0);
    builder->useLowerWheelLine = false;
    wheel->setLocalPosition({0.3f, 1.1f, -2.25f});
    builder->leftReferenceWheel = builder->rightReferenceWheel = wheel;
    builder->leftAnchorWheels = {wheel};
    const Object& root = builder->Build();

    std::vector<int> anchored, following;
    for (int number = 1; number <= 58; ++number) {
        const auto& piece = root.transform().find(fmt::format("TrackBelt_L_{:03}", number))->object();
        const int type = piece.require<Static_Track_Piece_CS>().Type;
        if (type == Static_Track_Piece_CS::Anchored)
            anchored.push_back(number);
        if (type == Static_Track_Piece_CS::Dynamic)
            following.push_back(number);
    }
    ASSERT_FALSE(anchored.empty());
    // Those within reach along the belt, on the lower run and the upper one, and two on each side of each.
    for (const int number : anchored)
        EXPECT_LE(std::abs(root.transform().find(fmt::format("TrackBelt_L_{:03}", number))->localPosition().z - -2.25f),
                  0.35f + 1e-4f);
    EXPECT_FALSE(following.empty());
}

/// A belt root of radius 0.5 and pitch 0.25 with its reference wheels, for the rate tests.
class BeltRate : public testing::Test {
protected:
    BeltRate() {
        assemble([&] {
            Object& tank = Object::create("Tank");
            left = tank.addChild("Left").transform();
            right = tank.addChild("Right").transform();
            parent = tank.addChild("Belts").add<Static_Track_Parent_CS>();
            parent->Reference_L = left;
            parent->Reference_R = right;
            parent->Length = 0.25f;
        });
        world.runFrames();
    }

    void turn(float degrees) {
        left->setLocalRotation(rotationAbout(Axis::right, degrees) * left->localRotation());
        world.runFrames();
    }

    support::World world;
    Ref<Transform> left, right;
    Ref<Static_Track_Parent_CS> parent;
};

TEST_F(BeltRate, OnePieceOfAdvanceTakesTheWheelTurnThatRollsOnePitch) {
    EXPECT_NEAR(parent->Left_Ang_Rate, 28.648f, 0.001f);
    // Less than the least that a frame may advance, an eighth of a pitch.
    turn(3);
    const float rate = parent->Rate_L;
    EXPECT_NEAR(std::min(rate, 1 - rate), 3 / 28.648f, 1e-4f);
    EXPECT_EQ(parent->Rate_R, 0);
}

TEST_F(BeltRate, AWheelTurnInOneFrameAdvancesTheBeltByAtMostHalfAPitchAndItWrapsBothWays) {
    turn(90);
    const float first = parent->Rate_L;
    EXPECT_GE(std::min(first, 1 - first), 0.125f - 1e-4f);
    EXPECT_LE(std::min(first, 1 - first), 0.375f + 1e-4f);

    // Through a whole turn, whichever way it reads, the rate stays inside 0..1.
    for (int step = 0; step < 72; ++step) {
        turn(-10);
        EXPECT_GE(parent->Rate_L, 0);
        EXPECT_LT(parent->Rate_L, 1);
    }
}

TEST(BeltRoot, WithoutReferenceWheelsItSaysSoAndStops) {
    support::World world;
    support::expectError("'Reference wheels' for Static_Track cannot be found.");
    Static_Track_Parent_CS& parent = support::spawn<Static_Track_Parent_CS>();
    world.runFrames();
    EXPECT_FALSE(parent.isEnabled());
}

TEST(BeltRoot, TheLowerLineRunsUnderTheWheelsOnTheSegmentThatHoldsThePiece) {
    support::World world;
    std::vector<Ref<Transform>> wheels;
    Static_Track_Parent_CS* parent = nullptr;
    assemble([&] {
        Object& root = Object::create("Belts");
        parent = &root.add<Static_Track_Parent_CS>();
        for (const float z : {0.f, 1.f, 2.f}) {
            Transform& wheel = root.addChild("Wheel").transform();
            wheel.setLocalPosition({z == 1 ? 0.1f : 0.f, 0, z});
            wheels.push_back(wheel);
        }
        parent->Anchor_Wheels_L = wheels;
    });
    Vec3 target;
    float heading = 0;
    ASSERT_TRUE(parent->Get_Lower_Wheel_Line(true, {0.5f, 0, 2.5f}, LocalAxis::Z, LocalAxis::X, 0.45f, 0.05f, 0, -1,
                                             target, heading));
    // Past the last wheel it keeps to the segment from 1 to 2, at its end.
    EXPECT_NEAR(target.x, -0.5f, 1e-5f);
    EXPECT_EQ(target.z, 2.5f);
    EXPECT_NEAR(heading, std::atan2(-0.1f, 1.f) * radToDeg, 1e-3f);
    EXPECT_FALSE(
        parent->Get_Lower_Wheel_Line(false, {}, LocalAxis::Z, LocalAxis::X, 0.45f, 0.05f, 0, -1, target, heading));
}

} // namespace
