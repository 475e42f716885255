/*
 * Drives the car through a yard of mud, water, trees, breakable props and a tunnel mouth, and
 * checks how each acts on the car and is put back by a repair or respawn. The fixture builds the
 * yard, settles the car at the origin and offers a helper that accelerates to a given speed. Tests
 * move the car before a prop, hold or release the throttle through the shared input feed, and wait
 * for the prop's state to change. A derived fixture adds rain, and a separate scene checks the
 * foam round a pond.
 */
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/mud.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/water.hpp"
#include "content/maps/kit/weather.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/object_deformation.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/trees.hpp"
#include "game/environment/tunnel_rain.hpp"
#include "game/environment/weather_effects.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace game;

// Along +x from the car's start at the origin: a mud patch, then a pond 1.6 m deep in a pit.
constexpr Vec3 mudMiddle{0, 0, 30};
constexpr Rect pond{{-40, -10}, {-20, 10}};
// The bed lies below the floor's top at 0, and the water's surface is at -0.1, so the car stands
// in about 1.5 m of water.
constexpr float pondBed = -1.6f;

void buildYard(bool rain) {
    Object& map = Object::create("Map");
    // The floor, with a pit for the pond.
    support::addBlock({10, -1, 50}, {60, 2, 180});
    // The floor is four blocks laid round the pond's rectangle, with tops at y = 0. This one
    // covers x from -80 to -40; the block before it starts at x = -20, and the next two close the
    // pit's ends at z = 10 and z = -10.
    support::addBlock({-60, -1, 50}, {40, 2, 180});
    support::addBlock({-30, -1, 75}, {20, 2, 130});
    support::addBlock({-30, -1, -25}, {20, 2, 30});
    // Centred 1 m below the bed because the block is 2 m thick, which puts its top at the bed's
    // height.
    support::addBlock({-30, pondBed - 1, 0}, {20, 2, 20});
    content::addMudPatch(map, {mudMiddle}, {8, 12});
    content::addWater(map, pond, -0.1f, 1.6f);
    content::addDentableBarrel(map, {{0, 0, -14}});
    content::addCistern(map, {{14, 0, 10}, 90});
    content::addTreeGroup(map, {{18, 0, 40}}, content::TreeKind::Oak, {{{0, 0}, {5, 3}, {-4, 6}, {2, 9}}});
    content::addGlassPane(map, {{0, 0, 70}}, {6, 3});
    content::addRubbishSack(map, {{-8, 0, 12}});
    content::addTunnelMouth(map, {{30, 0, 80}}, 8, 5, {0, 0, 10});
    gameplayManager& hub = content::addGameplay({});
    if (rain)
        content::addWeather(hub, {.clouds = 400}); // Which changes the weather that every gameplay scene has.
}

class EnvironmentKit : public testing::Test {
protected:
    explicit EnvironmentKit(bool rain = false) : game({.scene = "Yard", .build = [rain] { buildYard(rain); }}) {
        game.runFrames(3);
        // Setting the car down 5 cm above the floor at a known place gives the tests a common
        // start, facing along +z; the second that follows lets it settle.
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }
    // Key state lives in the static input feed and outlasts the fixture. An assertion that fails
    // while the throttle is held leaves the test early, and without this release the next test
    // would start with the key down.
    ~EnvironmentKit() override {
        InputFeed::key(Key::W, false);
        InputFeed::key(Key::S, false);
    }

    static Rigidbody& body() { return *support::playerCar().rigid; }
    static float kmh() { return body().speed() * 3.6f; }

    /// Holds the throttle until the car is that fast, then lets it roll.
    void reach(float speed) {
        InputFeed::key(Key::W, true);
        // An assertion here leaves this helper but not the test that called it. On failure the
        // throttle stays held until the fixture is torn down.
        ASSERT_TRUE(game.runUntil([&] { return kmh() >= speed; }));
        InputFeed::key(Key::W, false);
    }

    support::Game game;
};

TEST_F(EnvironmentKit, MudRutsUnderTheWheelsAndHoldsTheCarBackUntilItHasLeftForASecondAndAHalf) {
    const simulateDirt& mud = *Object::findAny<simulateDirt>();
    // Copied before the car comes, as the ruts are written into the same list that this is later
    // compared with.
    const std::vector<Vec3> flat = mud.allVertices;
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return kmh() >= 25; }));
    // Drag on the car's body equal to the patch's own value is the sign that the mud has taken
    // hold.
    ASSERT_TRUE(game.runUntil([&] { return body().drag == mud.rigidDrag; }, 3s));
    EXPECT_EQ(body().angularDrag, mud.rigidAngularDrag);
    const float enteringSpeed = kmh();
    game.run(300ms);
    // The throttle is still down, so the loss is due to the mud. Losing 4 km/h in 0.3 s is a
    // slowing of at least 3.7 m/s².
    EXPECT_LT(kmh(), enteringSpeed - 4) << "it drags like mud";

    float deepest = 0;
    for (std::size_t i = 0; i < flat.size(); ++i)
        deepest = std::max(deepest, flat[i].y - mud.allVertices[i].y);
    EXPECT_GT(deepest, 0.03f) << "the wheels leave ruts";

    ASSERT_TRUE(game.runUntil([&] { return !mud.penetrating; }, 5s));
    const double left = Time::now();
    ASSERT_TRUE(game.runUntil([&] { return body().drag == QVL_CarControllerV3::freeDrag; }, 3s));
    // Time is counted from when the car has left the patch. The drag may stay for the hold time,
    // and the extra 0.2 s allows for the step in which it is taken off.
    EXPECT_LT(Time::now() - left, simulateDirt::holdTime + 0.2);
    // Taken after the drag has ended and compared exactly a second later, so even a slight creep
    // in the resting ruts would fail.
    const std::vector<Vec3> rutted = mud.allVertices;
    game.run(1s);
    EXPECT_EQ(mud.allVertices, rutted) << "an idle patch writes nothing";

    resetButton::Repair(nullptr);
    game.runFrames();
    EXPECT_EQ(mud.allVertices, flat);
    EXPECT_EQ(body().drag, QVL_CarControllerV3::freeDrag);
}

TEST_F(EnvironmentKit, ADrumDentsWhereItIsHitAndTheCisternBlowsUpAndStandsWholeAfterARespawn) {
    auto props = Object::findAll<ObjectDeformation>();
    ASSERT_EQ(props.size(), 2);
    // Relies on the props being found in the order in which the yard adds them, the barrel before
    // the cistern. Another prop of this type would fail the count above.
    ObjectDeformation& drum = *props[0];
    ObjectDeformation& tank = *props[1];
    const std::vector<Vec3> drumShape = drum.object().require<MeshFilter>().mesh()->vertices();
    int dents = 0;
    drum.OnGetDamage.add([&](float) { ++dents; });

    // The drum stands behind the start at z = -14, so the car is turned half round to drive at it.
    support::playerCar().placeAtRest({{0, 0.05f, 0}, fromEuler(0, 180, 0)});
    game.run(500ms);
    reach(35);
    game.run(1.5s);
    EXPECT_GT(dents, 0);
    float moved = 0;
    const auto& now = drum.object().require<MeshFilter>().mesh()->vertices();
    for (std::size_t i = 0; i < now.size(); ++i)
        moved = std::max(moved, distance(now[i], drumShape[i]));
    EXPECT_GT(moved, 0.02f);
    // The bound grows with the hits counted: three dents allow up to 0.3 m. The tiny addition
    // covers rounding.
    EXPECT_LE(moved, 0.1f * dents + 1e-4f) << "each hit moves a vertex at most the drum's strength";

    const Cistern& cistern = *Object::findAny<Cistern>();
    const std::vector<Vec3> tankShape = tank.object().require<MeshFilter>().mesh()->vertices();
    support::playerCar().placeAtRest({{0, 0.05f, 10}, fromEuler(0, 90, 0)});
    game.run(500ms);
    reach(30);
    ASSERT_TRUE(game.runUntil([&] { return cistern._explosion->isActive(); }, 3s));
    EXPECT_NE(tank.object().require<MeshFilter>().mesh()->vertices(), tankShape);

    // Raises the event by itself and checks with no frame in between, so the handlers must restore
    // the tank before the call returns.
    resetButton::OnResetCar.raise();
    EXPECT_FALSE(cistern._explosion->isActive());
    EXPECT_EQ(tank.object().require<MeshFilter>().mesh()->vertices(), tankShape);
}

/// The car's nodes meet the tank and push the car back before its solid body touches it: the tank takes the hit at the
/// speed that the car came at, whatever the frame rate.
class CisternAtFrameRate : public EnvironmentKit, public testing::WithParamInterface<float> {};

TEST_P(CisternAtFrameRate, BlowsUpAtTheSpeedThatTheCarHitsItWith) {
    const Cistern& cistern = *Object::findAny<Cistern>();
    float force = 0;
    // Keeps the hardest hit, because the tank may report several as the car pushes on into it.
    cistern._objectDeformation->OnGetDamage.add([&](float hit) { force = std::max(force, hit); });
    // Turns frames a second into seconds a frame, so 60 gives about 0.017 s and 10 gives 0.1 s, in
    // which a car at 30 km/h travels over 0.8 m.
    game.frameTime = 1 / GetParam();
    support::playerCar().placeAtRest({{-5, 0.05f, 10}, fromEuler(0, 90, 0)});
    game.run(500ms);
    reach(30);
    // Measured as the throttle is let go. The car then rolls to the tank, and the half metre a
    // second allowed below has to cover what it loses on the way.
    const float met = body().speed();
    ASSERT_TRUE(game.runUntil([&] { return cistern._explosion->isActive(); }, 3s));
    EXPECT_NEAR(force, met, 0.5f) << "m/s";
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, CisternAtFrameRate, testing::Values(60.f, 30.f, 20.f, 10.f));

TEST_F(EnvironmentKit, DeepWaterDrownsTheEngineAndTheCameraSeesItFromBelow) {
    // The car is put straight on the pond's bed, so the engine's drowning does not hang on how it
    // would have driven in.
    support::playerCar().placeAtRest({{-30, pondBed + 0.05f, 0}, {}});
    game.run(500ms);
    const riverFlow& water = *riverFlow::instance;
    EXPECT_TRUE(water.inWater);
    EXPECT_NEAR(water.waterHeight, -0.1f + riverFlow::surfaceLift, 1e-4f);
    ASSERT_TRUE(game.runUntil([&] { return !support::playerCar().engineRunning; }, 3s));
    EXPECT_TRUE(support::playerCar().hydroShock);

    resetButton::Repair(nullptr);
    // No frame is run between the repair and these checks, so the repair itself must clear the
    // flag and the list of water colliders; waiting for the car to be moved out would be too late.
    EXPECT_FALSE(water.inWater) << "a respawn takes the car out of the water at once";
    EXPECT_TRUE(water.waterColliders.empty());
    support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
    game.run(1s);
    EXPECT_FALSE(water.inWater);
    EXPECT_TRUE(support::playerCar().engineRunning);
}

TEST_F(EnvironmentKit, TreesPartAsTheCarComesNearAndAreWholeAgainAfterARepair) {
    const treeGroup& trees = Object::findAny<treesManager>()->tree.at(0);
    // A level of detail is hidden by moving its model away along z and not by switching it off, so
    // a local z of exactly 0 means that it is in view.
    const auto shown = [](const Ref<Transform>& model) { return model->localPosition().z == 0; };
    EXPECT_TRUE(shown(trees.allLod));
    // The four, seen from afar, are one mesh of one material, with a tree where each of them stands.
    const auto& whole = trees.allLod->object().require<MeshRenderer>();
    EXPECT_EQ(whole.materials().size(), 1u);
    EXPECT_EQ(trees.allLod->childCount(), 1) << "only the level seen from afar";
    const Bounds four = whole.bounds();
    for (int i = 0; i < treeGroup::trees; ++i) {
        // The parent is used because the model itself may be shifted out of sight. The point is
        // taken 1 m up the trunk, clear of the lower face of the bounds.
        const Vec3 trunk = trees.lod0[i]->parent()->position();
        EXPECT_TRUE(four.contains(trunk + Vec3(0, 1, 0))) << i;
    }
    // From 12 m before the first tree the group splits up, and the four trees show their middle
    // level.
    support::playerCar().placeAtRest({{18, 0.05f, 28}, {}});
    game.run(600ms);
    EXPECT_FALSE(shown(trees.allLod));
    for (int i = 0; i < treeGroup::trees; ++i)
        EXPECT_TRUE(shown(trees.lod1[i]) && !shown(trees.lod0[i])) << i;

    // Now 2 m from the first tree, which alone is checked for its finest level; the others stand
    // farther off.
    support::playerCar().placeAtRest({{18, 0.05f, 38}, {}});
    game.run(600ms);
    EXPECT_TRUE(shown(trees.lod0[0]));
    EXPECT_FALSE(shown(trees.lod1[0]));

    resetButton::Repair(nullptr);
    // The car has not moved, so the whole group is back because of the repair and not because of
    // distance. The single trees are parked at a hidden offset of their own.
    EXPECT_TRUE(shown(trees.allLod));
    for (int i = 0; i < treeGroup::trees; ++i)
        EXPECT_EQ(trees.lod0[i]->localPosition().z, treesManager::repairedHiddenZ);
}

TEST_F(EnvironmentKit, ACameraThatHasGoneIntoATreesCrownStillSeesPastItsLeaves) {
    support::startGraphics();
    Camera& eye = Object::create("Eye in the crown").add<Camera>();
    eye.depth = 50;
    const Vec3 crown{18, 5.8f, 40}; // The middle of the first oak's crown.
    eye.transform().setPose({crown, lookRotation(Vec3(0, 1, 0) - crown)});
    game.runFrames(2);
    const Image picture = support::takePicture();
    int leafy = 0;
    // The comparison adds 1 or 0. A pixel counts as leaf when its green beats both red and blue by
    // more than 12, so grey or white ones do not.
    for (const Color32 pixel : picture.pixels)
        leafy += pixel.g > pixel.r + 12 && pixel.g > pixel.b + 12;
    EXPECT_LT(leafy, int(picture.pixels.size() / 5)) << "the leaves about the eye are thinned out";

    // From 12 m back, looking level at the same crown, the middle of the picture must be green.
    // This keeps the thinning from passing the first check by having removed the leaves
    // altogether.
    eye.transform().setPose({crown - Vec3(0, 0, 12), lookRotation(Axis::forward)});
    game.runFrames(2);
    const Image fromOutside = support::takePicture();
    EXPECT_GT(support::colorAt(fromOutside, 0.5f, 0.55f).g, support::colorAt(fromOutside, 0.5f, 0.55f).b + 12)
        << "from a few metres away the crown is whole";
}

TEST_F(EnvironmentKit, AGlassPaneShattersAsTheCarGoesThrough) {
    const GlassEffect& pane = *Object::findAny<GlassEffect>();
    support::playerCar().placeAtRest({{0, 0.05f, 55}, {}});
    game.run(300ms);
    EXPECT_FALSE(pane.glassEffect->isActive());
    reach(30);
    ASSERT_TRUE(game.runUntil([&] { return pane.glassEffect->isActive(); }, 3s));
    // The whole pane has to vanish as the shards appear, or both would be seen at once.
    EXPECT_FALSE(pane.object().require<MeshRenderer>().isEnabled());
}

TEST_F(EnvironmentKit, ARubbishSackHitByTheCarBurstsIntoLitterAfterAWhile) {
    // A reference that turns false once the object is destroyed, which is how the end of the sack
    // is seen below.
    const Ref<Object> sack = Object::findByName("Rubbish sack");
    support::playerCar().placeAtRest({{-8, 0.05f, 4}, {}});
    game.run(300ms);
    reach(15);
    ASSERT_TRUE(game.runUntil([&] { return sack->require<TrashParticle>().triggered; }, 3s));
    // Together the two waits place the burst between 4.2 s and 4.8 s after the hit: the sack still
    // exists at the first check and is gone at the second.
    game.run(4.2s);
    EXPECT_TRUE(sack);
    game.run(0.6s);
    EXPECT_FALSE(sack);
    ASSERT_EQ(Object::findAll<Boltmere::Explosion>().size(), 1) << "one burst of litter";
}

TEST_F(EnvironmentKit, AfterACarChangeTheMudKeepsItsNodesAndItsRestShapeAndWorksForTheNewCar) {
    simulateDirt& mud = *Object::findAny<simulateDirt>();
    const std::vector<Vec3> flat = mud.initPosition;
    const int nodes = mud.transform().childCount();
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return mud.penetrating; }));
    game.run(400ms);
    InputFeed::key(Key::W, false);
    // Without ruts at this point the later checks would hold even if the change of car repaired
    // nothing, so the test stops here.
    ASSERT_NE(mud.allVertices, flat);

    gameplayManager::instance->ChangeCar();
    support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
    game.run(500ms);
    EXPECT_EQ(mud.transform().childCount(), nodes) << "no second set of nodes";
    // If the patch were set up again from its present mesh, the ruts would become its rest shape
    // and no repair could smooth them.
    EXPECT_EQ(mud.initPosition, flat) << "the rest shape is not the rutted one";
    EXPECT_EQ(mud.allVertices, flat) << "the new car comes repaired, and so does the mud";
    // The patch must follow the new car's body; the box that it held before belonged to the car
    // that was replaced.
    EXPECT_EQ(mud.penetrateBox.get(), &bodyMesh::instance->transform());

    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return body().drag == mud.rigidDrag; }, 4s)) << "the new car feels the mud";
}

TEST(Shoreline, LiesWhereTheLandRisesOutOfTheWater) {
    support::Game game({.scene = "Pond", .build = [] {
                            // A round pond 30 m across in land that rises a metre in ten; its water stands at 0.
                            const content::Terrain land({.extent = {{-100, -100}, {100, 100}},
                                                         .detailed = {{-50, -50}, {50, 50}},
                                                         .fineCell = 2},
                                                        [](Vec2 ground) { return (length(ground) - 15) / 10; });
                            std::vector<content::ShoreProbe> around;
                            for (int i = 0; i < 36; ++i) {
                                // Probes start at the pond's middle and point outwards, 10 degrees
                                // apart, so the last lies one step before the first.
                                const float angle = 2 * pi * static_cast<float>(i) / 36;
                                around.push_back({{}, {std::cos(angle), std::sin(angle)}});
                            }
                            content::addShoreline(Object::create("Map"), land, around, 0, true);
                        }});
    const Mesh& foam = *Object::findByName("Shoreline")->require<MeshFilter>().mesh();
    ASSERT_EQ(foam.vertices().size(), 72u) << "an edge and a fade for each way";
    // Vertices come in pairs, one pair for each probe, and the step of two checks the first of
    // each. At 15.3 m from the middle the land stands 3 cm above the water.
    for (std::size_t i = 0; i < foam.vertices().size(); i += 2)
        EXPECT_NEAR(length(Vec2(foam.vertices()[i].x, foam.vertices()[i].z)), 15 + 0.3f, 0.1f)
            << "the foam reaches just under the bank";
    // 36 strips of two triangles make 216 corners. A ring left open between the last probe and the
    // first would have 35 strips and 210.
    EXPECT_EQ(foam.triangles(0).size(), 36u * 2 * 3) << "closed round the pond";
}

class RainyKit : public EnvironmentKit {
protected:
    RainyKit() : EnvironmentKit(true) {}
};

TEST_F(RainyKit, ItRainsAboutTheCameraButNotInTheCarAndLightningStrikes) {
    // The gameplay scene brings its own weather, which the yard alters; a second cloud object
    // would mean that one had been added beside it.
    EXPECT_EQ(Object::findAll<clouds>().size(), 1);
    EXPECT_EQ(clouds::GetWet(), 1);
    EXPECT_EQ(clouds::GetCarWet(), 1);
    const ParticleSystem& rain = *clouds::instance->rainParticle;
    EXPECT_EQ(rain.maxParticles, clouds::fullRainParticles);
    // The predicate decides where drops vanish, and has to be set before it can be called. It must
    // hold at the car's centre of mass and not 6 m above it.
    ASSERT_TRUE(rain.killsAt);
    EXPECT_TRUE(rain.killsAt(body().worldCenterOfMass()));
    EXPECT_FALSE(rain.killsAt(body().worldCenterOfMass() + Vec3(0, 6, 0)));

    const lightningShower& bolt = *Object::findAny<lightningShower>();
    // Between strikes the bolt is kept below the ground, so its height rising over 0 marks a flash
    // and its return below 0 marks the end.
    ASSERT_TRUE(game.runUntil([&] { return bolt.transform().position().y > 0; }, 15s));
    EXPECT_GE(bolt.transform().position().y, bolt.minY);
    ASSERT_TRUE(game.runUntil([&] { return bolt.transform().position().y < 0; }, 2s));
}

TEST_F(RainyKit, TheSkyTurnsGreyAndTheSunDimsInTheRainAndClearWhenItStops) {
    const RainyLight& light = *Object::findAny<RainyLight>();
    const Light& sun = *light.sun;
    const Environment& air = Environment::current();
    EXPECT_LT(light.cloudLook->color().r, 0.7f) << "the clouds are grey";
    // A freshly made environment serves as the picture of a clear day to measure the rain against.
    // The checks hold as long as the yard leaves those defaults alone.
    const Environment day; // The scene's own, which are the defaults.
    EXPECT_LT(sun.intensity, 0.5f) << "a third of the day's";
    EXPECT_LT(air.sky.zenith.b, day.sky.zenith.b * 0.7f);
    EXPECT_LT(air.fog.end, day.fog.end);
    if (support::shotsFolder()) {
        Screen::setSize({960, 540});
        support::shootIfAsked("rain");
    }

    // Moving the slider must take effect at once, as no frame follows. The light, sky and fog are
    // then compared exactly, so they have to be put back to the day's values and not merely
    // brought near them.
    clouds::instance->wetnessSlider->setValue(200);
    EXPECT_EQ(sun.intensity, 1);
    EXPECT_EQ(air.sky.zenith, day.sky.zenith);
    EXPECT_EQ(air.fog.end, day.fog.end);
    EXPECT_EQ(light.cloudLook->color(), Color::white);
}

TEST_F(RainyKit, RainStopsInATunnelAndFallsAgainOnACarThatStopsInItsMouth) {
    const ParticleSystem& rain = *clouds::instance->rainParticle;
    const RainEnteringTunnel& mouth = *Object::findAny<RainEnteringTunnel>();
    EXPECT_EQ(mouth.rain->maxParticles, clouds::fullRainParticles);
    support::playerCar().placeAtRest({{30, 0.05f, 64}, {}});
    game.run(500ms);
    InputFeed::key(Key::W, true);
    // On a timeout the message gives the trigger's state, the car's place along z and whether the
    // mouth still holds a car, which tells a car that never arrived from one that was not noticed.
    ASSERT_TRUE(game.runUntil([] { return clouds::GetInTunnel(); }, 4s))
        << mouth.isInsideTrigger << " " << support::playerCar().transform().position().z << " " << bool(mouth.car);
    EXPECT_EQ(rain.maxParticles, 0);
    // The mouth has a rain of its own, apart from the one that follows the camera, so the view
    // back out of the tunnel stays wet while the camera's rain is at 0.
    EXPECT_EQ(mouth.rain->maxParticles, clouds::fullRainParticles) << "it goes on raining outside";
    EXPECT_TRUE(mouth.rain->object().isActive());
    ASSERT_TRUE(game.runUntil([&] { return !mouth.isInsideTrigger; }, 4s)) << "through the mouth";
    InputFeed::key(Key::W, false);
    // The throttle is let go once the car is through, and the wait gives the car's wetness time to
    // fall to 0 while the world outside stays wet.
    game.run(2.1s);
    EXPECT_TRUE(clouds::GetInTunnel()) << "past its mouth, the car is in the tunnel";
    EXPECT_EQ(clouds::GetCarWet(), 0);
    EXPECT_GT(clouds::GetWet(), 0.9f);

    // Standing still is no way in: a car that stops in the mouth has come out.
    support::playerCar().placeAtRest({{30, 0.05f, 80}, {}});
    game.run(1s);
    // Asserted first, because being out of the tunnel proves something only if the car really
    // stands in the mouth.
    ASSERT_TRUE(mouth.isInsideTrigger);
    EXPECT_FALSE(clouds::GetInTunnel());
    EXPECT_EQ(rain.maxParticles, clouds::fullRainParticles);

    InputFeed::key(Key::W, true);
    EXPECT_TRUE(game.runUntil([] { return clouds::GetInTunnel(); }, 4s)) << "driving on from there is going in";
    InputFeed::key(Key::W, false);
}

TEST_F(RainyKit, ACarChangedInATunnelsMouthLeavesNoHoldOnTheOldOne) {
    const RainEnteringTunnel& mouth = *Object::findAny<RainEnteringTunnel>();
    support::playerCar().placeAtRest({{30, 0.05f, 80}, {}});
    ASSERT_TRUE(game.runUntil([&] { return mouth.isInsideTrigger; }, 2s));
    // Held as a reference that turns false when its object is destroyed, so the check after the
    // change shows that the old car's hull is gone and is not kept alive by the mouth.
    const Ref<softCollisionChecker> oldHull = mouth.car;
    gameplayManager::instance->ChangeCar();
    support::playerCar().placeAtRest({Axis::up * 0.05f, {}}); // The new car is elsewhere, so that no hull comes in.
    game.run(1s);
    EXPECT_FALSE(oldHull);
    // The old hull was removed while inside and never drove out, so the mouth has to let go of it
    // without an exit; otherwise the new car would count as being in the tunnel's mouth from afar.
    EXPECT_FALSE(mouth.isInsideTrigger);
    EXPECT_FALSE(clouds::GetInTunnel());
}

} // namespace
