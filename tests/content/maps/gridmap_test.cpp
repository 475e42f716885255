/*
 * Checks the gridmap scene as a whole: that it loads from the menu within a rendering budget, that
 * its measured test places match their published dimensions, and that its props and effects behave
 * over time. The geometry tests never run the simulation themselves and rely on rays cast by
 * groundUnder, isLevelAsphalt and freeRun. The others let the game run and compare states before
 * and after. Places are probed through Place::moved, whose offsets are taken in the place's own
 * frame, with negative z lying on the approach side.
 */
#include "content/cars/driving_assets.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/project_settings.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/layers.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "support/game.hpp"
#include "support/picture.hpp"

#include <ranges>
#include <set>

namespace {

using namespace engine;
using namespace content;
using game::gameplayManager;

constexpr LayerMask world = game::layers::solidWorld;

// Searches from 3 m above the point to 7 m below it, so a point slightly under the surface still
// finds the surface. It returns the first solid thing met, which may be an object standing there.
std::optional<RayHit> groundUnder(Vec3 point) {
    return Physics::raycast({point + Axis::up * 3.f, -Axis::up}, 10, world);
}

bool isLevelAsphalt(Vec3 point) {
    const auto hit = groundUnder(point);
    // Level means at height 0 to within a millimetre, not merely flat. The material tells asphalt
    // from other ground at the same height.
    return hit && std::abs(hit->point.y) < 0.001f && hit->collider->material == groundMaterial(Ground::Asphalt);
}

/// How far a bumper gets from there.
float freeRun(const Place& from) {
    const Pose pose = from.moved({0, 0.5f, 0}).pose();
    const auto hit = Physics::raycast({pose.position, pose.rotation * Axis::forward}, 4000, world);
    // Nothing within 4000 m counts as infinitely far.
    return hit ? hit->distance : infinity;
}

TEST(Gridmap, TheGameLoadsItFromTheMenuWithinBudgetAndTheCarCanScatterTheBarrels) {
    // Starts at the game's first scene with the project settings registered, so the scene list and
    // the way through the menu are tested as well as the map.
    support::Game game({.scene = "InitScene", .beforeStart = &registerProjectSettings});
    EXPECT_EQ(Scene::indexOf("MainMenu"), 1);
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.context().SceneLoaderService->LoadSceneAsync(gridmap::sceneName);
    ASSERT_TRUE(game.reachScene("one gridmap"));
    game.run(2s);
    EXPECT_FALSE(game::LoadingScreen::isShown());
    Transform& car = gameplayManager::instance->loadedcar->transform();
    EXPECT_LT(distance(car.position(), gridmap::starts[0].position), 0.3f);

    // A frame is drawn before the statistics are read, so that they describe this view of the
    // scene.
    support::takePicture();
    EXPECT_LT(support::startGraphics().stats().scene.triangles, 150'000);
    EXPECT_LT(support::startGraphics().stats().scene.drawCalls, 300);

    // A prop still awake after two seconds would be sliding, tipping or jittering where it was
    // placed.
    for (const Rigidbody* prop : Object::findByName("Props")->getAllInChildren<Rigidbody>())
        EXPECT_TRUE(prop->isSleeping()) << prop->name();
    const Transform& barrel = Object::findByName("Barrel")->transform();
    const Vec3 stoodAt = barrel.position();
    // Only x changes to the barrel's and z stays, so the car lines up with it and holding W is
    // enough to hit it.
    car.setPosition({stoodAt.x, 0, car.position().z});
    InputFeed::key(Key::W, true);
    EXPECT_TRUE(game.runUntil([&] { return distance(barrel.position(), stoodAt) > 1; }, 5s));
}

TEST(Gridmap, ItsTestPlacesAreLevelClearAndWhereTheyAreSaidToBe) {
    using namespace gridmap;
    const support::Game game({.scene = sceneName});

    // Lanes 2 m apart, beginning 1 m inside one edge. On a straight 10 m wide they would lie at
    // -4, -2, 0, 2 and 4.
    for (float across = 1 - straightWidth / 2; across < straightWidth / 2; across += 2) {
        EXPECT_GT(freeRun(straightStart.moved({across, 0, 0})), straightLength) << across;
        for (float along = 1; along < straightLength; along += 13)
            ASSERT_TRUE(isLevelAsphalt(straightStart.moved({across, 0, along}).position)) << across << ", " << along;
    }
    // Looks outward from the centre in 120 directions, 3 degrees apart. The asphalt is sampled to
    // 2 m short of the rim, while the clear view has to reach beyond it.
    for (float heading = 0; heading < 360; heading += 3) {
        EXPECT_GT(freeRun({skidPadCenter, heading}), skidPadRadius);
        for (float out = 1; out < skidPadRadius - 2; out += 4)
            ASSERT_TRUE(isLevelAsphalt(Place{skidPadCenter, heading}.moved({0, 0, out}).position));
    }
    // Samples three lanes a metre apart, every 3 m of the run-up, since a bump or a patch of other
    // ground there would alter the speed or angle of a crash.
    for (const Place& obstacle : {fullWall, offsetWall, crashPole})
        for (const float across : {-1.f, 0.f, 1.f})
            for (float before = 1; before < runUp; before += 3)
                ASSERT_TRUE(isLevelAsphalt(obstacle.moved({across, 0, -before}).position));
    // From runUp metres back the ray must travel exactly runUp, so the wall's face stands at the
    // place itself. Starting 3 m to the side shows that the wall is wide enough to be met there
    // too.
    EXPECT_NEAR(freeRun(fullWall.moved({3, 0, -runUp})), runUp, 0.01f);
    // Rays 5 cm to either side of the edge pin it down: the inner one strikes the wall, and the
    // outer one passes it by at least 20 m.
    EXPECT_NEAR(freeRun(offsetWall.moved({offsetWallEdge - 0.05f, 0, -runUp})), runUp, 0.01f);
    EXPECT_GT(freeRun(offsetWall.moved({offsetWallEdge + 0.05f, 0, -runUp})), runUp + 20);
    EXPECT_NEAR(freeRun(crashPole.moved({0, 0, -runUp})), runUp, 0.01f);
}

TEST(Gridmap, TheSpikeStripOnTheHandlingCourseBurstsEveryTyreThatRollsOverIt) {
    support::Game game({.scene = gridmap::sceneName});
    game.run(1.5s);
    // Sets the car down 10 m before the strip and slightly above the ground.
    game::QVL_SceneManager::Instance()->Transport(gridmap::spikeStrip.moved({0, 0.3f, -10}).pose());
    game.runFrames(2);
    support::shootIfAsked("gridmap_spike_strip", gridmap::spikeStrip.moved({-4, 2.5f, -7}).position,
                          gridmap::spikeStrip.position);
    // Every moving body gets the same velocity, so the car sets off as one piece instead of its
    // body dragging the wheels. At 8 m/s the 10 m to the strip take about 1.25 s, which leaves
    // time within the 3 s for the rear wheels to cross.
    for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
        if (!body->isKinematic())
            body->setVelocity(Axis::forward * 8.f);
    game.run(3s);
    for (int wheel = 0; wheel < 4; ++wheel)
        EXPECT_FALSE(game::bodyMesh::instance->softTires.at(wheel)->inflated) << wheel;
}

TEST(Gridmap, TheNeonOverTheStartDriftsItsColoursAlongTheBoard) {
    support::Game game({.scene = gridmap::sceneName});
    const auto& line = Object::findByName("Neon")->require<LineRenderer>();
    const Color atStart = line.gradient.evaluate(0.35f);
    game.run(3s);
    EXPECT_NE(line.gradient.evaluate(0.35f), atStart);
    // Equal colours at both ends let the gradient wrap round without a visible seam as it drifts.
    EXPECT_EQ(line.gradient.evaluate(0), line.gradient.evaluate(1));
}

TEST(Gridmap, AheadOfTheFirstStartBannersWaveBeaconsPulseTogetherABallSettlesAndABagHangsOnItsSpring) {
    support::Game game({.scene = gridmap::sceneName});
    support::startGraphicsForShots();
    game.run(0.5s);
    const std::vector<game::ShaderScript*> waves = Object::findAll<game::ShaderScript>();
    ASSERT_EQ(waves.size(), 2u);
    const Material& cloth = *waves.front()->mat;
    EXPECT_EQ(cloth.getFloat("_Speed"), waves.front()->Speed);
    const auto phases = waves | std::views::transform([](auto* wave) { return wave->mat->getVector("_Phase").x; });
    // A phase difference of pi is half a cycle, so one banner is at its crest while the other is
    // in its trough. The absolute value is needed because the search may return them in either
    // order.
    EXPECT_NEAR(std::abs(phases[0] - phases[1]), pi, 1e-3f) << "banners that face apart wave out of step";
    const auto& projector = *Object::findAll<game::TattooSetDecalMatrix>().front();
    const Vec3 badgeMiddle = projector.transform().position();
    // The matrix has to turn world positions into the projector's own space, where its centre is
    // the origin.
    EXPECT_LT(distance(Vec3(projector.tattooMaterial->getMatrix("worldToDecalMatrix") * Vec4(badgeMiddle, 1)), Vec3(0)),
              1e-4f);

    EXPECT_TRUE(Object::findAny<game::grayZone>()) << "round the show, telling the player's car apart";
    EXPECT_TRUE(Object::findAny<game::displaceSphere>()->mat) << "the ball's own material, which it feeds";
    const auto& pulse = Object::findByName("Beacon")->require<MeshRenderer>();
    const auto& twin = Object::findAny<game::materialCopy>()->object().require<MeshRenderer>();
    // A set drops duplicates, so six entries mean that no two of the six samples, taken 0.3 s
    // apart, had the same alpha.
    std::set<float> alphas;
    for (int i = 0; i < 6; ++i) {
        game.run(0.3s);
        EXPECT_EQ(twin.material()->color(), pulse.material()->color());
        alphas.insert(pulse.material()->color().a);
    }
    EXPECT_EQ(alphas.size(), 6u) << "it fades in and out";

    game.run(4s);
    const Mesh& ball = *Object::findByName("Soft ball")->require<MeshFilter>().mesh();
    EXPECT_NEAR(ball.bounds().min.y, 0, 0.01f) << "fallen from on high and resting on the ground";
    const Transform& bag = Object::findByName("Punch bag")->transform();
    const Vec3 hangs = bag.position();
    // Weight over spring stiffness, 60 * 9.81 / 2500, is a stretch of about 0.235 m, which puts
    // the resting height at about 3.36 m.
    EXPECT_NEAR(hangs.y, 5 - 0.9f - 0.5f - 60 * 9.81f / 2500, 0.05f) << "a little below its hook, by its weight";
    // Unhindered, 6 m/s would carry the bag 1.5 m in the quarter second. The spring holds it back,
    // so only 0.5 m is asked for.
    bag.object().require<Rigidbody>().setVelocity({0, 0, 6});
    game.run(0.25s);
    EXPECT_GT(distance(bag.position(), hangs), 0.5f) << "knocked aside";
    game.run(8s);
    EXPECT_LT(distance(bag.position(), hangs), 0.1f) << "and back";
    support::shootIfAsked("gridmap_yard_show", gridmap::starts[0].position + Vec3(0, 2.5f, -6), {12, 4.5f, -86});
    support::shootIfAsked("gridmap_yard_banner", {4, 4.5f, -96}, {0.5f, 5.5f, -86});
    support::shootIfAsked("gridmap_yard_bag", {22, 2.5f, -104}, {34, 2.5f, -96});
}

TEST(Gridmap, NoLandShowsThroughARoadAndEveryRespawnIsOnOne) {
    const support::Game game({.scene = gridmap::sceneName});
    for (const MeshCollider* road : Object::findAll<MeshCollider>()) {
        if (road->name() != "Road")
            continue;
        const Mesh& mesh = *road->mesh();
        const std::span<const int> asphalt = mesh.triangles(Stuff::Asphalt);
        // Probes the corners of the asphalt triangles only. Corners that triangles share are
        // probed once for each triangle.
        for (const int corner : asphalt) {
            const Vec3 edge = mesh.vertices()[corner];
            const auto hit = groundUnder(edge);
            ASSERT_TRUE(hit);
            // The ray comes from above, so land higher than the road at that corner would be met
            // first.
            ASSERT_NE(hit->collider->name(), "Terrain") << edge.x << ", " << edge.z;
        }
    }
    for (const Transform* point : Object::findByName("Spawn points")->transform().children()) {
        const auto hit = groundUnder(point->position());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->material, groundMaterial(Ground::Asphalt));
        // Allows a respawn point from 1 cm below the surface to 21 cm above it.
        EXPECT_NEAR(point->position().y - hit->point.y, 0.1f, 0.11f);
        // Only the point's heading is used, so the ray runs level even if the point is tilted.
        EXPECT_GT(freeRun({point->position(), point->euler().y}), 10);
    }
}

} // namespace
