/*
 * Loads the desert, woods and city maps in a simulated game and checks how their weather,
 * lettering, terrain, markers, trees and rally stage behave around the player's car. Each test
 * builds its own support::Game. Most then put the car at rest at a known place, let simulated time
 * run so that it settles and triggers respond, and read the result from scene objects or from the
 * instance of the system concerned. Throttle goes through InputFeed and stays down until the same
 * key is sent as false, so the order of key, placement and run calls matters. Baseline values are
 * read before the step that should change them.
 */
#include "content/maps/city/city.hpp"
#include "content/maps/michigan/michigan.hpp"
#include "content/maps/utah/utah.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/trees.hpp"
#include "game/environment/tunnel_rain.hpp"
#include "game/hud/markers.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/challenges/rally.hpp"
#include "game/sound/bus.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace content;

// The Vec2 is a plan position, so its y is world z. The ray covers heights from 500 down to -500
// and returns the topmost solid surface there. Where nothing is hit the height is 0, so a caller
// that depends on real ground has to check the result itself, as the lake test does.
Vec3 groundUnder(Vec2 ground) {
    const auto hit = Physics::raycast({{ground.x, 500, ground.y}, -Axis::up}, 1000, game::layers::solidWorld);
    return hit ? hit->point : Vec3(ground.x, 0, ground.y);
}

TEST(DesertTunnel, ItKeepsTheRainOffTheCarAndEchoesUntilTheCarComesOut) {
    support::Game game({.scene = utah::sceneName});
    game.run(2s);
    game::clouds& weather = *game::clouds::instance;
    // Rain is raised through the weather's own slider, and the particle limit it leads to is kept
    // as the reference for "raining again" later on. The limit must be above zero, or the later
    // comparisons with it could not tell rain from none.
    weather.wetnessSlider->setValue(400);
    game.run(0.5s);
    const int pouring = weather.rainParticle->maxParticles;
    ASSERT_GT(pouring, 0);
    // Every call also checks that the reverb component and the bus volume agree, so a mismatch
    // fails the test even when the returned value is the expected one. EXPECT is used since ASSERT
    // cannot stand in a lambda that returns a value.
    const auto echoes = [] {
        const bool carSound = game::Bus::instance->reverbVolume == game::Bus::tunnelReverb;
        EXPECT_EQ(game::gameplayManager::instance->reverb->isEnabled(), carSound);
        return carSound;
    };
    EXPECT_FALSE(echoes());

    // The car is set down a little above the road at the north tunnel place and given a second to
    // settle before the throttle opens.
    support::playerCar().placeAtRest(
        {utah::tunnelNorth.moved({0, 0.1f, 0}).position, fromEuler(0, utah::tunnelNorth.heading, 0)});
    game.run(1s);
    InputFeed::key(Key::W, true);
    // The loop ends as soon as the tunnel flag turns true. Rain and echo are read half a second
    // later, not in the same frame.
    ASSERT_TRUE(game.runUntil([] { return game::clouds::GetInTunnel(); }, 10s));
    game.run(0.5s);
    EXPECT_EQ(weather.rainParticle->maxParticles, 0);
    EXPECT_TRUE(echoes());

    // Stopped just inside the portal, its hull still in the mouth: a car that stands there has come out.
    InputFeed::key(Key::W, false);
    // Placing the car at its own present pose takes away its speed without moving it. The key is
    // released first, or the throttle would drive it on again.
    support::playerCar().placeAtRest(support::playerCar().transform().pose());
    // True while at least one of the entrance triggers holds the car. The test asserts this before
    // it looks at the tunnel flag, since a car that had rolled clear of the mouth would also read
    // as out of the tunnel and prove nothing about standing in it.
    const auto inMouth = [] {
        return std::ranges::any_of(Object::findAll<game::RainEnteringTunnel>(),
                                   [](const game::RainEnteringTunnel* mouth) { return mouth->isInsideTrigger; });
    };
    game.run(2s);
    ASSERT_TRUE(inMouth());
    EXPECT_FALSE(game::clouds::GetInTunnel());
    EXPECT_EQ(weather.rainParticle->maxParticles, pouring) << "rain again on a car at rest in the mouth";
    InputFeed::key(Key::W, true);
    // The two waits must stay in this order. The flag is false while the car rests in the mouth,
    // so a wait for false alone would succeed at once, without the car ever passing through.
    ASSERT_TRUE(game.runUntil([] { return game::clouds::GetInTunnel(); }, 5s)) << "and in again as it drives on";
    ASSERT_TRUE(game.runUntil([] { return !game::clouds::GetInTunnel(); }, 15s)) << "out at the other end";
    InputFeed::key(Key::W, false);
    game.run(0.5s);
    EXPECT_EQ(weather.rainParticle->maxParticles, pouring);
    EXPECT_FALSE(echoes());
}

/// Lettering reads right for someone who looks along its z axis.
void expectReadableFrom(const std::string& text, Vec3 reader) {
    // The lettering is found by its exact text, and the first match is used. A missing sign ends
    // only this helper: a fatal assertion returns from the function it stands in, and the calling
    // test goes on.
    const auto letterings = Object::findAll<TextMesh>();
    const auto sign = std::ranges::find(letterings, text, &TextMesh::text);
    ASSERT_NE(sign, letterings.end()) << text;
    const Transform& face = (*sign)->transform();
    // The vector runs from the reader to the sign, so a sign read squarely from the front gives 1
    // and one seen from behind gives -1. The bound of 0.5 accepts a reader up to 60 degrees off
    // the straight view.
    EXPECT_GT(dot(face.forward(), normalize(face.position() - reader)), 0.5f) << text;
}

TEST(Desert, TheDinersSignReadsRightFromTheHighway) {
    // The test steps no time of its own: the sign is judged as it stands once the scene is loaded.
    const support::Game game({.scene = utah::sceneName});
    expectReadableFrom("DUSTY'S DINER", utah::highwayStart.position);
}

TEST(WeatherControl, TheToolbarOpensASliderThatMovesTheWeatherAndFollowsIt) {
    support::Game game({.scene = utah::sceneName});
    Screen::setSize({960, 540});
    game.run(2s);
    // The plate starts out closed, so the search has to take in inactive objects. The reference
    // stays in use while the plate is opened and closed again.
    const Object& plate = *Object::findByName("Weather control", Inactive::Include);
    EXPECT_FALSE(plate.isActiveInHierarchy()) << "closed at first";
    support::click("Weather");
    ASSERT_TRUE(plate.isActiveInHierarchy());
    Slider& control = *plate.getInChildren<Slider>();
    game::clouds& weather = *game::clouds::instance;
    EXPECT_EQ(control.value(), weather.wetnessSlider->value());

    // The link is tried in both directions: first the toolbar's slider drives the weather, then
    // the weather's slider drives the toolbar's. The second value differs from the first, so a
    // control that did not follow would still read 400 and fail.
    control.setValue(400);
    EXPECT_EQ(*game::clouds::wet, 1) << "a storm";
    weather.wetnessSlider->setValue(100);
    EXPECT_EQ(control.value(), 100);
    support::click("Weather");
    EXPECT_FALSE(plate.isActiveInHierarchy());
}

/// Metres that the car makes in a few seconds of full throttle from rest there, heading west.
float runFrom(support::Game& game, Vec2 ground) {
    constexpr auto throttleTime = 2s;
    // A yaw of -90 points the car along negative x. It starts 0.1 above the ground and gets 1.5 s
    // without throttle, and the starting position is read only after that, so the settling does
    // not count as distance made.
    support::playerCar().placeAtRest({groundUnder(ground) + Vec3(0, 0.1f, 0), fromEuler(0, -90, 0)});
    game.run(1.5s);
    const Vec3 from = support::playerCar().transform().position();
    InputFeed::key(Key::W, true);
    game.run(throttleTime);
    // Releasing the throttle matters for the next call, which would otherwise spend its settling
    // time accelerating. The car may still be rolling on return, and the next placement at rest
    // ends that.
    InputFeed::key(Key::W, false);
    return distance(support::playerCar().transform().position(), from);
}

TEST(Woods, TheBogHoldsACarBack) {
    support::Game game({.scene = michigan::sceneName});
    game.run(2s);
    // Both runs stay on the level ground round the bog, clear of the woods.
    const float inMud = runFrom(game, michigan::bogCenter + Vec2(20, 0));
    const float onGrass = runFrom(game, michigan::bogCenter + Vec2(15, 42));
    // The two runs are compared with each other, not with a fixed distance, so a change to the
    // car's power shifts both. With 10 m made on the grass, the mud run has to stay under 8 m.
    EXPECT_LT(inMud, onGrass * 0.8f) << inMud << " m in the mud against " << onGrass << " m beside it";
}

TEST(Woods, TheLakeDrownsTheEngineOfACarThatGoesIn) {
    support::Game game({.scene = michigan::sceneName});
    game.run(2s);
    // The centre's x and z go into the ray, and the assertion below makes sure that the point
    // found lies more than 2 under the water level before the car is put there.
    const Vec3 bed = groundUnder(Vec2(michigan::lakeCenter.x, michigan::lakeCenter.z));
    ASSERT_LT(bed.y, michigan::waterLevel - 2) << "deep enough to drown in";
    // Read before the plunge, so that the later true can only come from the time in the lake.
    EXPECT_FALSE(support::playerCar().hydroShock);
    support::playerCar().placeAtRest({bed + Vec3(0, 0.1f, 0), Quat()});
    game.run(0.5s);
    EXPECT_TRUE(game::riverFlow::instance->inWater);
    // Being in the water shows within half a second, while the drowned engine is given up to 6 s
    // more.
    EXPECT_TRUE(game.runUntil([] { return support::playerCar().hydroShock; }, 6s));
}

} // namespace

namespace {

TEST(Downtown, TheMissionMarkerOnThePlazaTellsWhenACarComesAndGoes) {
    support::Game game({.scene = city::sceneName});
    game.run(2s);
    std::vector<std::string> told;
    // Both handlers append to one list, so it records the order of the events as well as their
    // number.
    game::missionMarker::OnEnterMission.add(
        [&](const game::MissionData& data) { told.push_back(fmt::format("in {}", data.reward)); });
    game::missionMarker::OnExitMission.add([&](const game::MissionData&) { told.push_back("out"); });
    const Vec3 ring = Object::findByName("Mission marker")->transform().position();
    support::playerCar().placeAtRest({ring + Vec3(0, 0.1f, 0), Quat()});
    game.run(1s);
    // The car is moved 20 m along negative z in one step, so the exit has to be noticed without
    // the car driving out of the ring.
    support::playerCar().placeAtRest({ring + Vec3(0, 0.1f, -20), Quat()});
    game.run(1s);
    // The match is exact in order and length. An entry reported again while the car stands in the
    // ring for a second would add a third element and fail.
    EXPECT_THAT(told, testing::ElementsAre("in 100", "out"));
}

TEST(Downtown, RubbishSacksStandOnThePavementClearOfLampsAndWalls) {
    const support::Game game({.scene = city::sceneName});
    const std::vector<game::TrashParticle*> sacks = Object::findAll<game::TrashParticle>();
    // Guards the loop below, which would pass without checking anything if no sacks were found.
    ASSERT_GT(sacks.size(), 20u);
    for (const game::TrashParticle* sack : sacks) {
        const Vec3 foot = sack->transform().position();
        // The ray reaches from 3 above the sack's foot to 3 below it, so pavement that is too high
        // or too low is still found and its error measured. Triggers are ignored, as they are
        // nothing to stand on.
        const auto ground =
            Physics::raycast({foot + Vec3(0, 3, 0), -Axis::up}, 6, game::layers::solidWorld, Triggers::Ignore);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->point.y, foot.y, 0.02f) << fmt::format("{} {}", foot.x, foot.z);
        // The sphere's lowest point is 0.5 - 0.4 = 0.1 above the foot, so the pavement itself does
        // not count as an overlap and only things standing beside the sack do.
        EXPECT_THAT(Physics::overlapSphere(foot + Vec3(0, 0.5f, 0), 0.4f, game::layers::solidWorld, Triggers::Ignore),
                    testing::IsEmpty())
            << fmt::format("{} {}", foot.x, foot.z);
    }
}

TEST(Downtown, AParksClumpOfTreesPartsForTheCarAndStandsWholeAgainAfterIt) {
    support::Game game({.scene = city::sceneName});
    game.run(2s);
    const auto& groups = Object::findAny<game::treesManager>()->tree;
    ASSERT_FALSE(groups.empty());
    const game::treeGroup& clump = groups[0];
    // A model counts as shown while it sits at its parent's origin. Hiding moves it away from
    // there, so its active flag is not what tells.
    const auto shown = [](const Ref<Transform>& model) { return model->localPosition() == Vec3(); };
    ASSERT_TRUE(shown(clump.allLod));
    // Beside the clump, within its reach but not at any one of its trees.
    const Vec3 middle = clump.allLod->parent()->position();
    // The centre comes from the model's parent, because the model itself is shifted when it is
    // hidden. The car stands 11 m to the side, and later 60 m, which is out of reach.
    support::playerCar().placeAtRest({middle + Vec3(-11, 0.3f, 0), Quat()});
    game.run(1s);
    EXPECT_FALSE(shown(clump.allLod));
    for (int i = 0; i < game::treeGroup::trees; ++i)
        EXPECT_TRUE(shown(clump.lod1[i]) && !shown(clump.lod0[i])) << i;
    support::savePicture("downtown_tree_clump.png");
    support::playerCar().placeAtRest({middle + Vec3(-60, 0.3f, 0), Quat()});
    game.run(1s);
    EXPECT_TRUE(shown(clump.allLod));
    support::shootIfAsked("downtown_tree_clump_whole", middle + Vec3(-24, 7, -14), middle + Vec3(0, 4, 0));
}

// Counts the lamps that are active now. It keeps no state, so it can be sampled repeatedly during
// a countdown.
int lit(const game::startLightsRally& lights) {
    return static_cast<int>(std::ranges::count_if(lights.lights, [](const auto& lamp) { return lamp->isActive(); }));
}

TEST(Woods, TheStageStartsOnItsLightsAndTheCoDriverCallsItsBends) {
    support::Game game({.scene = michigan::sceneName});
    game.run(2s);
    game::startLightsRally& lights = *game::startLightsRally::instance;
    ASSERT_EQ(lights.lights.size(), 6u);
    EXPECT_EQ(lit(lights), 0);

    support::click("START STAGE");
    game.runFrames();
    EXPECT_EQ(lit(lights), 3);
    std::vector<int> seen;
    // This half second puts the samples at 0.5, 1.5, 2.5, 3.5 and 4.5 s after the start, away from
    // the moments when the lamps change. One more lamp is lit at each of the first four samples,
    // and the fifth finds all of them out.
    game.run(0.5s);
    for (int second = 0; second <= 4; ++second, game.run(1s))
        seen.push_back(lit(lights));
    EXPECT_THAT(seen, testing::ElementsAre(3, 4, 5, 6, 0)) << "half a second into each second";
    ASSERT_TRUE(lights.curCoDriverObject) << "the sign of the last call, go";
    EXPECT_EQ(lights.curCoDriverObject->transform().parent(), &lights.curCanvas->transform());

    // The first pace note, driven through, is said and gone.
    game::coDriverPoint* note = Object::findAll<game::coDriverPoint>().front();
    ASSERT_TRUE(note->object().isActive());
    // The place is 15 m behind the note along the note's own heading, so the car faces it and only
    // needs throttle to pass through.
    const Place before = Place{note->transform().position(), note->transform().euler().y}.moved({0, 0.1f, -15});
    support::playerCar().placeAtRest(before.pose());
    InputFeed::key(Key::W, true);
    EXPECT_TRUE(game.runUntil([&] { return !note->object().isActive(); }, 8s));
    InputFeed::key(Key::W, false);

    // The car returns to 8 m behind the start, where the start button is on offer, before the
    // stage is begun again.
    support::playerCar().placeAtRest(michigan::stageStart().moved({0, 0.1f, -8}).pose());
    game.run(0.5s);
    support::click("START STAGE");
    game.runFrames();
    EXPECT_TRUE(note->object().isActive()) << "the next run calls it again";
}

TEST(Woods, TheStageStartLightsAreSeenClearOfTheHudFromTheStartOnEveryShapeOfScreen) {
    support::Game game({.scene = michigan::sceneName});
    game.run(2s);
    support::click("START STAGE");
    game.runFrames();
    // Holds the board and the lamps lit in the first moment of the countdown, 1 + 3 = 4 parts.
    // They are gathered once, right after the click, and the loop then steps only two frames for
    // each screen shape.
    std::vector<const Object*> seen{Object::findByName("Start lights")};
    for (const auto& lamp : game::startLightsRally::instance->lights)
        if (lamp->isActive())
            seen.push_back(lamp.get());
    ASSERT_EQ(seen.size(), 4u) << "the board and three lamps lit";
    for (const support::ScreenShape& shape : support::screenShapes) {
        Screen::setSize(shape.size);
        game.runFrames(2);
        // Rebuilt for each shape, so that only the buttons active at that size are held against
        // the lights.
        std::vector<const Object*> hud{Object::findByName("Readings"), Object::findByName("Dial")};
        for (const Button* button : Object::findAll<Button>())
            if (button->object().isActiveInHierarchy())
                hud.push_back(&button->object());
        for (const Object* part : seen) {
            // No rectangle comes back for a part that is not seen, so the assertion must stand
            // before the first use of drawn.
            const std::optional<Rect> drawn = support::seenOnScreen(*part);
            ASSERT_TRUE(drawn) << part->name << " in front of the camera at " << shape.name;
            EXPECT_TRUE(drawn->min.x >= 0 && drawn->min.y >= 0 && drawn->max.x <= Screen::width() &&
                        drawn->max.y <= Screen::height())
                << part->name << " wholly on the screen at " << shape.name;
            for (const Object* covering : hud)
                EXPECT_FALSE(drawn->overlaps(covering->require<RectTransform>().boundsIn(nullptr)))
                    << part->name << " behind " << covering->name << " at " << shape.name;
        }
        support::shootIfAsked(fmt::format("woods_start_lights_{}", shape.name));
    }
}

TEST(Woods, TheStageStartButtonShowsOnlyWhereTheStageStarts) {
    support::Game game({.scene = michigan::sceneName});
    game.run(1s);
    EXPECT_TRUE(support::isTextVisible("START STAGE")) << "the car starts behind the line";

    // Only x and z of this point, 150 m on from the start, are used. The height is looked up again
    // by groundUnder, because the land there need not be level with the start.
    const Vec3 away = michigan::stageStart().moved({0, 0, 150}).position;
    support::playerCar().placeAtRest({groundUnder({away.x, away.z}) + Vec3(0, 0.1f, 0), Quat()});
    game.run(0.5s);
    EXPECT_FALSE(support::isTextVisible("START STAGE")) << "its lights would count down out of sight";

    support::playerCar().placeAtRest(michigan::stageStart().moved({0, 0.1f, -8}).pose());
    game.run(0.5s);
    EXPECT_TRUE(support::isTextVisible("START STAGE"));
}

TEST(Woods, TheCarParkIsPavedOnTopOfTheLandAndItsShopFacesIt) {
    support::Game game({.scene = michigan::sceneName});
    const Vec3 start = michigan::starts[2].position;
    const auto hit = Physics::raycast({start + Vec3(0, 3, 0), -Axis::up}, 6, game::layers::solidWorld);
    ASSERT_TRUE(hit);
    // The ray stops at the first solid surface from above. If the land rose through the paving at
    // this point, the name found would be the land's.
    EXPECT_EQ(hit->collider->object().name, "Paving");
    EXPECT_NEAR(hit->point.y, start.y, 0.05f);
    expectReadableFrom("BAIT & TACKLE", start);
}

TEST(Woods, EachCheckpointTellsHowFarTheCarIs) {
    support::Game game({.scene = michigan::sceneName});
    game.run(1s);
    const std::vector<game::CheckpointDistanceText*> labels = Object::findAll<game::CheckpointDistanceText>();
    // Equal counts tie the labels to the gates, so a gate added without its label fails here.
    ASSERT_EQ(labels.size(), Object::findAll<game::checkPoint>().size()) << "one a gate of the stage";
    game::CheckpointDistanceText& label = *labels.front();
    const Transform& gate = *label.transform().parent();
    // The point is 30 m behind the gate along its heading, and the car takes over the gate's
    // rotation, so it faces the gate.
    const Vec3 back = Place{gate.position(), gate.euler().y}.moved({0, 0, -30}).position;
    support::playerCar().placeAtRest({groundUnder({back.x, back.z}) + Vec3(0, 0.1f, 0), gate.rotation()});
    game.run(0.5s);
    // Measured to the label, not to the gate's foot, so the height difference is part of it. The
    // text must show this figure rounded to whole metres: 31.4 reads as "31 m".
    const float gap = distance(label.transform().position(), support::playerCar().transform().position());
    const Text& text = *label.object().getInChildren<Text>();
    EXPECT_EQ(text.text(), fmt::format("{:.0f} m", gap));
    // Allows 22 to 38 m, room for the label's height and for the car settling.
    EXPECT_NEAR(gap, 30, 8) << "as the car stands before it, under the label";
    const Vec3 eye =
        support::playerCar().transform().position() + Vec3(0, 3, 0) - support::playerCar().transform().forward() * 6.f;
    support::shootIfAsked("checkpoint_distance", eye, label.transform().position());
}

} // namespace
