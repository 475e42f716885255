/*
 * Damages a car in a crash yard and checks what the player is shown of it: the x-ray with its fuel
 * label, the beam lines, the survival percentage, the damage indicator and the node points on the
 * body meshes. A test causes something through a button, a key, a crash or a torn wheel, lets the
 * yard run, and then reads the view through the manager or a singleton. Several displays fade,
 * count or time out, so the length of each run is part of what is being tested. The survival label
 * and the splash formula are also tested without a car.
 */
#include "engine/render/camera.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/softbody/views/node_points.hpp"
#include "game/softbody/views/node_wheels.hpp"
#include "game/softbody/views/view_buttons.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"
#include "support/analytics_watch.hpp"
#include "support/crash_yard.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsNear;
using testing::ElementsAre;

// The test framework builds a new fixture for each test, so every test starts with a yard of its
// own.
class DamageViews : public testing::Test {
protected:
    support::CrashYard yard;
    // Taken from the yard, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const carsData& catalogue = *yard.context().CarsData;

    // Gives the new car 1.2 s to come up before the caller looks at it. Parts are looked up again
    // through the yard afterwards, not kept from the car before.
    void changeCar() {
        gameplayManager::instance->loadNewCar(0);
        yard.run(1.2s);
    }
    void tearOff(int wheel) { yard.manager().allWheels[wheel]->pullWheel(); }
    /// The figure is worked out only while the car moves.
    void roll() {
        // The five frames let the survival figure catch up, so tests call this after each change
        // and before reading curChance.
        yard.launch(-Axis::forward);
        yard.runFrames(5);
    }
    // The first renderer stands for the whole interior, which must therefore have at least one.
    static bool showsInterior() { return interiorHolder::instance->meshRenderers.front()->isEnabled(); }
    std::vector<LineRenderer*> shownBeams() const { return yard.manager().object().getAllInChildren<LineRenderer>(); }
};

TEST_F(DamageViews, TheXrayFadesInByItsButtonAndOutByItsKeyAlsoInSlowMotion) {
    support::startGraphicsForShots();
    const support::AnalyticsWatch analytics;
    EXPECT_FALSE(showsInterior());
    // The fade has to be complete after the 0.5 s run below even at a fifth of the normal speed.
    TimeManager::SetTimeScale(0.2f);
    support::click("X-ray");
    yard.run(0.5s);
    EXPECT_TRUE(showsInterior());
    EXPECT_NEAR(catalogue.suspensionMat->getFloat("_StartDistance"), 5, 0.5f);
    support::shootIfAsked("xray_fuel_label");
    // The half-full tank's label stands where the tank is on the screen.
    EXPECT_TRUE(support::isTextVisible(" CAPACITY: 17.5/35L"));
    const Camera& camera = *Camera::main();
    const Vec3 tank = camera.worldToViewport(gasTank::instance->transform().drawnPose().position);
    const RectTransform& label = support::findOnScreen("Fuel capacity");
    // Viewport coordinates run from 0 to 1, while the label is placed from the middle of the
    // canvas. A tank at viewport x 0.75 on a canvas 1000 wide belongs at (0.75 - 0.5) * 1000 =
    // 250.
    EXPECT_THAT(Vec3(label.anchoredPosition(), 0),
                IsNear(Vec3((Vec2(tank) - 0.5f) * GameplayUiHolder::Instance->rectTransform->size(), 0), 1));

    support::press(yard, Key::F);
    // The interior stays enabled while it fades out, so it is still shown right after the key and
    // gone 0.7 s later.
    EXPECT_TRUE(showsInterior());
    yard.run(0.7s);
    EXPECT_FALSE(showsInterior());
    EXPECT_FALSE(support::isTextVisible(" CAPACITY: 17.5/35L"));
    EXPECT_THAT(analytics.take(),
                ElementsAre(R"(Function Type="xray" Mode="on")", R"(Function Type="xray" Mode="off")"));
}

TEST_F(DamageViews, TheBeamsFollowTheNodesAndWorkOnTheNextCarToo) {
    for (int car = 0; car < 2; ++car) {
        EXPECT_TRUE(shownBeams().empty());
        support::click("Beams");
        yard.crash(56);
        // This has to stop the test on failure, because back() on an empty list below would be
        // undefined.
        ASSERT_GT(shownBeams().size(), 566);
        const SimulateCloth& part = *yard.manager().allCloth.back();
        // Compares the last line with the last beam of the last cloth: from its last node to the
        // final entry in that beam's b. It therefore also checks that the lines come in the order
        // of the cloths and their nodes.
        EXPECT_THAT(shownBeams().back()->points,
                    ElementsAre(IsNear(part.nodeInSlot(part.nodeCount() - 1).position(), 0.02f),
                                IsNear(part.nodeInSlot(part.beams.back().b.back()).position(), 0.02f)));
        EXPECT_GT(catalogue.lineMat->getFloat("_EndDistance"), 9);
        EXPECT_EQ(beamsShowerBtn::instance->icn->color(), beamsShowerBtn::instance->onColor);

        changeCar();
        // Loading a car switches the beams off again, which is why the second pass starts with no
        // lines and needs its own click.
        EXPECT_EQ(beamsShowerBtn::instance->icn->color(), beamsShowerBtn::instance->offColor);
    }
}

TEST_F(DamageViews, ACarChangeEndsTheXrayWhoseOverlayThenMarksTheNewCarsLostWheels) {
    support::click("X-ray");
    changeCar();
    EXPECT_FALSE(nodesShowerBtn::instance->enb || showsInterior());

    support::click("X-ray");
    tearOff(3);
    yard.runFrames(2);
    const nodeWheels& overlay = nodesShowerBtn::instance->nodesUI->require<nodeWheels>();
    // Wheel 2 is still on, so its point stays hidden; points and wheels share their indices.
    EXPECT_FALSE(overlay.points[2]->object().isActive());
    ASSERT_TRUE(overlay.points[3]->object().isActive());
    const Vec2 arch(Camera::main()->worldToScreen(yard.damage().wheels[3]->position()));
    EXPECT_THAT(support::screenPoint(*overlay.points[3]), IsNear(arch, 5.f));
}

TEST_F(DamageViews, SurvivalIsThePartsHealthAndTheWheelsLeft) {
    const survivalChance& chance = *yard.manager().chanceSurvival;
    roll();
    EXPECT_EQ(chance.curChance, 100);
    tearOff(0);
    roll();
    EXPECT_EQ(chance.curChance, 99);

    SimulateCloth& door = yard.part("door_FL");
    door.controlPoints[0]->translate(Axis::up * 0.5f);
    door.UpdateHealthFromDeformation();
    door.iterations = 0;
    roll();
    // Health counts for 96 points and each remaining wheel for one: 96 + 4 = 100 when whole and 96
    // + 3 = 99 with one wheel off. With the door bent, the health share is 0.95, giving 91.2 + 3 =
    // 94.2.
    EXPECT_NEAR(chance.curChance, 0.95f * 96 + 3, 0.01f);

    // With wheels 0 and 1 both gone the chance drops to zero, not to the 93.2 that the sum would
    // give.
    tearOff(1);
    roll();
    yard.run(1.5s);
    EXPECT_TRUE(support::isTextVisible("0%"));
    yard.repair();
    yard.runFrames();
    EXPECT_TRUE(support::isTextVisible("100%"));
}

TEST_F(DamageViews, TheSurvivalLabelStaysInRangeAndChangesColourByThirds) {
    survivalChance& chance = *yard.manager().chanceSurvival;
    // Each row is the value set, the label and the index of the colour. The rows sit close to the
    // limits between colours, and the last two lie outside 0 to 100.
    const std::tuple<float, const char*, int> cases[] = {
        {67, "67%", 2}, {66, "66%", 1}, {33.4f, "33%", 0}, {-20, "0%", 0}, {140, "100%", 2}};
    for (const auto& [value, label, color] : cases) {
        chance.SetCurrentChance(value);
        yard.run(1.5s);
        EXPECT_EQ(chance.text->text(), label);
        EXPECT_EQ(chance.text->color(), chance.colors[color]) << value;
    }
    // The last row set 140, so the stored chance is limited as well as the label.
    EXPECT_EQ(chance.curChance, 100);
}

TEST(SurvivalLabel, ClimbsFromNothingToTheFullChanceUntilTheFirstRepair) {
    support::World world;
    Text& label = RectTransform::create(Canvas::create("Canvas").object(), "Label").object().add<Text>();
    auto& chance = support::spawn<survivalChance>([&](survivalChance& made) { made.text = label; });
    EXPECT_EQ(chance.curChance, 100);
    // The chance is full from the start, but the label counts up to it from zero.
    EXPECT_EQ(label.text(), "0%");
    world.runFrames(1);
    // stoi stops at the percent sign, so "45%" reads as 45.
    const int first = std::stoi(label.text());
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
    world.run(1.5s);
    EXPECT_EQ(label.text(), "100%");

    chance.SetCurrentChance(40);
    world.run(1.5s);
    EXPECT_EQ(label.text(), "40%");
    chance.repair();
    world.runFrames(1);
    EXPECT_EQ(label.text(), "100%") << "a repair shows the full chance at once";
}

TEST_F(DamageViews, TheIndicatorPopsUpWithWhatWasHitAndKeepsTheWorstUntilARepair) {
    const indicatorDamage& indicator = *yard.manager().damageIndicator;
    // The enum's value is the index into damageParts, so both must keep the same order.
    const auto colorOf = [&](DamagedPart part) { return indicator.damageParts[static_cast<int>(part)]->color(); };
    EXPECT_FALSE(indicator.object().isActive());
    yard.crash(25, 180);
    tearOff(1);
    EXPECT_TRUE(indicator.object().isActive());
    EXPECT_NE(colorOf(DamagedPart::BackBumper), indicator.damageCol[0]);
    EXPECT_EQ(colorOf(DamagedPart::FrontBumper), indicator.damageCol[0]);

    yard.run(4s);
    // The wheel torn off above has already brought this entry to its worst colour. Reporting it
    // again neither reopens the indicator nor lowers the level.
    yard.manager().showDamage(DamagedPart::WheelFR);
    EXPECT_FALSE(indicator.object().isActive());
    EXPECT_EQ(colorOf(DamagedPart::WheelFR), indicator.damageCol[2]);

    yard.repair();
    EXPECT_EQ(colorOf(DamagedPart::WheelFR), indicator.damageCol[0]);
    EXPECT_EQ(indicator.levelOf(DamagedPart::BackBumper), DamageLevel::Intact);
}

TEST_F(DamageViews, AfterARepairTheIndicatorStaysUpForItsWholeTimeAgain) {
    const indicatorDamage& indicator = *yard.manager().damageIndicator;
    yard.manager().showDamage(DamagedPart::Radiator);
    yard.run(3s);
    yard.repair();
    EXPECT_FALSE(indicator.object().isActive());

    yard.manager().showDamage(DamagedPart::Engine);
    yard.run(3s);
    // If the 3 s before the repair still counted, the indicator would already have closed by now.
    // It closes between 3 and 4.5 s after the new report.
    EXPECT_TRUE(indicator.object().isActive());
    yard.run(1.5s);
    EXPECT_FALSE(indicator.object().isActive());
}

TEST_F(DamageViews, TheBodyHoodAndBumpersEachRegisterTheirNodePointsAtTheirMesh) {
    const deformationTest& damage = yard.damage();
    // The two lists run in parallel, with a null entry for a mesh that has no node points.
    ASSERT_EQ(damage.pointsNodes.size(), damage.deformableMeshFilters.size());
    int marked = 0;
    for (std::size_t mesh = 0; mesh < damage.pointsNodes.size(); ++mesh) {
        const std::string name = damage.deformableMeshFilters[mesh]->name();
        const nodePoints* points = damage.pointsNodes[mesh].get();
        const bool isMarked = name == "body" || name == "hood" || name == "frontBumper" || name == "backBumper";
        ASSERT_EQ(points != nullptr, isMarked) << name;
        if (!points)
            continue;
        ++marked;
        EXPECT_TRUE(points->haveAny);
        EXPECT_EQ(points->filter, damage.deformableMeshFilters[mesh]);
        ASSERT_EQ(points->poses.size(), points->randomNodes.size());
        const std::vector<Vec3>& rest = damage.originalMeshData[mesh].meshVerts;
        // The poses are copies of rest vertices, picked by the indices in randomNodes; at() makes
        // an index outside the mesh throw.
        for (std::size_t i = 0; i < points->poses.size(); ++i)
            EXPECT_EQ(points->poses[i], rest.at(points->randomNodes[i])) << name;
    }
    // Makes sure that all four meshes were met, since the loop would also pass with none of them
    // present.
    EXPECT_EQ(marked, 4);
}

TEST(NodePoints, ASplashPutsAPointBelowThePlaneOnItAndSpreadsItAlongTheNormal) {
    nodePoints points;
    points.planeNormal = Axis::up;
    points.splashMinDist = 0.2f;
    points.splashAmplitude = 0.05f;
    // The point is 0.1 below the plane and is lifted to 0.01 above it, then moved by the full
    // amplitude of 0.05 along the normal. A splashDeformation of 0.5 halves that sideways move to
    // 0.025 but not the lift.
    EXPECT_THAT(points.Splash({0, -0.1f, 0}, Axis::right), IsNear(Vec3(0.05f, 0.01f, 0)));
    EXPECT_THAT(points.Splash({0, 1, 0}, Axis::right), IsNear(Vec3(0, 1, 0))) << "well above it";
    points.splashDeformation = 0.5f;
    EXPECT_THAT(points.Splash({0, -0.1f, 0}, Axis::right), IsNear(Vec3(0.025f, 0.01f, 0))) << "half held back";
}

} // namespace
