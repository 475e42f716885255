/*
 * Plays the wipe-out course from its scene and checks its hazards one at a time: falling off,
 * swinging tyres, an oncoming truck, deformable props, a falling ball, a ramp with light collision
 * and the finish. Tests place the car just before a hazard, give it speed or throttle, and run
 * frames until a condition holds or time is up. Several then respawn and check that the hazard is
 * back as it was. Events are gathered through handlers that write into the test's local counters
 * and lists.
 */
#include "content/maps/deformers/deformers.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/deformers/deform.hpp"
#include "game/damage/deformers/deform_ground.hpp"
#include "game/damage/deformers/deform_tire.hpp"
#include "game/damage/deformers/small_deformers.hpp"
#include "game/hud/views/text_link.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/light/octree.hpp"
#include "game/softbody/light/test_components.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace content;
using namespace std::chrono_literals;

// The three seconds are part of each test's starting state: by the time a test body begins,
// anything that moves by itself has already been moving that long.
struct Course : support::Game {
    Course() : support::Game({.scene = deformers::sceneName}) { run(3s); }
};

/// Sets the player's car going straight along the course at that speed.
void launch(Vec3 from, float kmh) {
    // The car is placed before it gets its speed, so that the velocities and wheel spin set below
    // are what it starts the next frame with. At 30 km/h, or 8.33 m/s, a wheel of 0.35 m radius
    // gets about 227 rpm.
    support::playerCar().placeAtRest(Pose{from, fromEuler(0, 0, 0)});
    const Vec3 velocity = Axis::forward * (kmh / 3.6f);
    for (Rigidbody* part : support::playerCar().object().getAllInChildren<Rigidbody>())
        part->setVelocity(velocity);
    for (Wheel* wheel : support::playerCar().object().getAllInChildren<Wheel>())
        wheel->setRpm(velocity.z / wheel->radius * 30 / pi);
}

TEST(WipeOutCourse, ACarThatFallsOffIsPutBackOnTheDeck) {
    Course course;
    int respawns = 0;
    game::wipeOutScenario::OnAutoRspawn.add([&] { ++respawns; });
    // The deck reaches half its width to either side of x = 0, so at x = deckWidth the car is half
    // a deck beyond the edge, with nothing of the deck below it.
    support::playerCar().transform().setPosition({deformers::deckWidth, deformers::deckHeight + 1, 200});
    ASSERT_TRUE(course.runUntil([&] { return respawns > 0; }, 5s));
    course.run(2s);
    EXPECT_NEAR(support::playerCar().transform().position().y, deformers::deckHeight, 0.5f);
    EXPECT_LT(std::abs(support::playerCar().transform().position().x), deformers::deckWidth / 2);
}

TEST(WipeOutCourse, TheTyresSwingWhenTheCarComesAndHangStillAfterARespawn) {
    Course course;
    const Transform& tyre = Object::findByName("Tyre")->transform();
    course.run(2s);
    EXPECT_NEAR(tyre.localEuler().z, 0, 1e-3f) << "still before the car comes";

    support::playerCar().transform().setPosition(deformers::starts[1].position);
    InputFeed::key(Key::W, true);
    float widest = 0;
    for (int frame = 0; frame < 480; ++frame) {
        course.runFrames();
        // Brings the angle into -180 to 180 before taking its size. A tyre swung slightly the
        // other way reads as 350 degrees, which becomes -10 and counts as 10; without this it
        // would pass the 45-degree check at once.
        widest = std::max(widest, std::abs(std::remainder(tyre.localEuler().z, 360.f)));
    }
    InputFeed::key(Key::W, false);
    EXPECT_GT(widest, 45);

    game::resetButton::instance->reset(game::InterstitialSource::respawn_click, false);
    // Half a second is long enough for a tyre that had merely been put back at zero with its swing
    // left on to drift off again, so the check proves that the motion is gone too.
    course.run(0.5s);
    EXPECT_NEAR(std::remainder(tyre.localEuler().z, 360.f), 0, 1e-3f);
}

TEST(WipeOutCourse, TheTruckComesOnUntilItMeetsTheCarAndIsBackAfterARespawn) {
    Course course;
    const auto& truck = *Object::findAll<game::moveFixedUpdate>().front();
    // Both are copies taken now. The truck has already been driving during the fixture's three
    // seconds, so its initial position and its present one differ.
    const Vec3 from = truck.initPos;
    const Vec3 before = truck.transform().position();
    course.run(1s);
    const float pace = distance(truck.transform().position(), before);
    EXPECT_NEAR(pace, 7, 0.5f) << "metres in a second";

    // Stood in its way, the car is hit, and the truck coasts to a stop.
    support::playerCar().placeAtRest(
        Pose{truck.transform().position() + truck.transform().forward() * 12.f, fromEuler(0, 0, 0)});
    // The truck covers the 12 m to the car in under two seconds at 7 m/s, so six seconds leaves
    // ample room. Meeting the car clears its move flag, and its speed then has to run down to
    // exactly 0.
    ASSERT_TRUE(course.runUntil([&] { return !truck.move; }, 6s));
    course.run(3s);
    EXPECT_EQ(truck.speed, 0);
    const Vec3 stopped = truck.transform().position();
    course.run(1s);
    EXPECT_EQ(truck.transform().position(), stopped);

    game::resetButton::instance->reset(game::InterstitialSource::respawn_click, false);
    // Kept short because the truck sets off again at once: in 0.1 s at 7 m/s it goes 0.7 m, still
    // inside the 1 m allowed below.
    course.run(0.1s);
    EXPECT_LT(distance(truck.transform().position(), from), 1);
    EXPECT_TRUE(truck.move);
}

TEST(WipeOutCourse, BesideTheStartTheDriftKeepsATrenchAndTheTyresGiveWay) {
    Course course;
    EXPECT_EQ(Object::findAll<game::Deform>().size(), 1u) << "the skip";
    EXPECT_EQ(Object::findAll<game::softDeform>().size(), 1u) << "the banner";
    EXPECT_EQ(Object::findAll<game::DeformTire>().size(), 12u) << "four stacks of three";
    game::DeformGround& drift = *Object::findAny<game::DeformGround>();
    // Depth is taken from rest height down, starting from 0, so sand heaped up beside the wheels
    // does not count.
    const auto deepest = [&] {
        float drop = 0;
        for (int i = 0; i < drift.nodeCount(); ++i)
            drop = std::max(drop, drift.initVertices[i].y - drift.controlPoints[i]->localPosition().y);
        return drop;
    };
    // Returns at the first point that has moved over 2 cm, and takes no arguments, so it can be
    // handed to runUntil directly as the condition.
    const auto squashed = [] {
        for (game::DeformTire* tyre : Object::findAll<game::DeformTire>())
            for (int k = 0; k < std::ssize(tyre->controlPoints); ++k)
                if (distance(tyre->controlPoints[k]->localPosition(), tyre->controlPointsOriginal[k]) > 0.02f)
                    return true;
        return false;
    };
    course.run(1s);
    const Vec3 overlook{0, deformers::deckHeight + 5, -6};
    support::shootIfAsked("deformers_yard", overlook, {0, deformers::deckHeight, 22});
    EXPECT_EQ(deepest(), 0);
    EXPECT_FALSE(squashed()) << "at rest on the deck and on one another";

    // In line with the drift and the barrier behind it, at 30 km/h.
    const Vec3 driftMiddle = drift.transform().position();
    // The line is taken from the drift's real position, since it lies beside the start and not at
    // x = 0.
    launch({driftMiddle.x, deformers::deckHeight + 0.2f, 3}, 30);
    ASSERT_TRUE(course.runUntil(squashed, 5s));
    // The barrier stands behind the drift, so once a tyre has given way the car has already
    // crossed the sand, and the trench can be checked without another wait.
    EXPECT_GT(deepest(), 0.15f) << "a trench through the drift on the way";
    course.run(1s);
    support::shootIfAsked("deformers_yard_after", driftMiddle + Vec3(4, 3, -6), driftMiddle + Vec3(0, 0, 6));
}

TEST(WipeOutCourse, TheDropBallHangsUntilTheCarComesUnderItThenFallsAndHangsAgainAfterARespawn) {
    Course course;
    const auto& ball = *Object::findAny<game::sphereRigidTest>();
    const float hanging = ball.transform().position().y;
    course.run(2s);
    support::shootIfAsked("drop_zone", {0, deformers::deckHeight + 3, 24}, ball.transform().position());
    // While it hangs, the ball is kinematic, so gravity does not move it and its height can be
    // compared exactly. Its release shows as that flag going off.
    EXPECT_TRUE(ball.rigid->isKinematic());
    EXPECT_EQ(ball.transform().position().y, hanging);

    const Vec3 under{ball.transform().position().x, deformers::deckHeight + 0.2f, 26};
    launch(under, 25);
    ASSERT_TRUE(course.runUntil([&] { return !ball.rigid->isKinematic(); }, 4s));
    course.run(1.5s);
    EXPECT_LT(ball.transform().position().y, hanging - 2);
    support::shootIfAsked("drop_ball", ball.transform().position() + Vec3(-5, 3, -6), ball.transform().position());

    // Goes through the button on the screen, where the tyre and truck tests call the reset
    // directly.
    support::click("Respawn");
    course.run(2s);
    EXPECT_TRUE(ball.rigid->isKinematic());
    EXPECT_EQ(ball.transform().position().y, hanging);
    // A second run from the same spot shows that the trigger is armed again, and not just that the
    // ball has been lifted back.
    launch(under, 25);
    ASSERT_TRUE(course.runUntil([&] { return !ball.rigid->isKinematic(); }, 4s)) << "it drops for the next run too";
    course.run(1.5s);
    EXPECT_LT(ball.transform().position().y, hanging - 2);
}

TEST(WipeOutCourse, TheKickerRampIsSortedForTheLightCollisionWhichTestsItAsTheCarClimbs) {
    Course course;
    game::octreeHolderNative* ramp = nullptr;
    // Picks the tree whose place along the course is beyond 40 m before the gap; if several
    // qualify, the last one found is kept, and if none does, the assertion below stops the test.
    for (game::octreeHolderNative* tree : Object::findAll<game::octreeHolderNative>())
        if (tree->transform().position().z > deformers::gapFrom - 40)
            ramp = tree;
    ASSERT_TRUE(ramp) << "the kicker before the gap";
    EXPECT_GT(ramp->nodes.size(), 1u);
    EXPECT_FALSE(ramp->trianglesIds.empty());

    game::CollisionManager& collision = *game::CollisionManager::instance;
    // Turned on before the launch, because the list that is watched below belongs to this light
    // collision path.
    collision.useDeravuCollision = true;
    launch({0, deformers::deckHeight + 0.2f, deformers::gapFrom - 40}, 30);
    bool listed = false;
    float highest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        course.runFrames();
        // Gathered over the whole run, since the ramp need be listed for just some of the 300
        // frames. The projection turns each reference into a raw pointer to compare with the ramp.
        listed |= std::ranges::count(collision.collisionChecker->penetrateOctrees, ramp,
                                     &engine::Ref<game::octreeHolderNative>::get) > 0;
        highest = std::max(highest, support::playerCar().transform().position().y - deformers::deckHeight);
    }
    EXPECT_TRUE(listed) << "tested by the light path";
    EXPECT_GT(highest, 1) << "the car reached the ramp and climbed it";
}

} // namespace

/// The first pixel of the text under which a link lies, scanning along its middle.
std::optional<Vec2> linkPoint(Text& text) {
    // Steps by a hundredth of the text's width at half its height, so a link that crosses this
    // line and is wider than one step cannot be missed. Empty when no step hits a link.
    for (float share = 0; share <= 1; share += 0.01f)
        if (const Vec2 point = support::screenPoint(text.rect(), {share, 0.5f}); text.linkAt(point))
            return point;
    return std::nullopt;
}

TEST(WipeOutCourse, TheFinishShowsItsPanelWhoseLinkOpensTheCommunityPageAndWhoseButtonEndsTheRunAtTheStart) {
    Course course;
    support::startGraphicsForShots();
    std::vector<std::string> opened;
    Device::urlOpened().add([&](const std::string& url) { opened.push_back(url); });
    std::vector<game::MissionUIEvent> steps;
    game::MissionUIEvents::OnClick.add([&](game::MissionUIEvent step) { steps.push_back(step); });
    EXPECT_FALSE(support::isTextVisible("Course complete!"));

    launch({0, deformers::deckHeight + 0.2f, deformers::finishAt - 12}, 40);
    ASSERT_TRUE(course.runUntil([] { return support::isTextVisible("Course complete!"); }, 3s));
    course.runFrames(2);
    for (const auto& [language, code] : support::screenLanguages) {
        qtx::Languages::SetLanguage(language);
        // The frames between the change of language and the check give the panel time to take the
        // new texts and lay them out.
        course.runFrames(2);
        support::expectTextsFit(fmt::format("wipe_out_finish_{}", code));
    }
    // English has to be back before the rest of the test, which looks for English words and clicks
    // a button by its English label.
    qtx::Languages::SetLanguage(qtx::Languages::Language::English);
    course.runFrames(2);
    auto& credits = *Object::findAny<game::TMProLink>()->text;
    const std::optional<Vec2> link = linkPoint(credits);
    ASSERT_TRUE(link) << credits.plainText();
    support::clickAt(*link);
    const auto links = Resources::load<game::CommunityLinks>(game::CommunityLinks::resourcePath);
    // Comparing whole lists also proves that one click opened one page, not two.
    EXPECT_EQ(opened, std::vector{links->crew});
    EXPECT_EQ(links->crew, links->discord) << "the page that the credits name";
    EXPECT_THAT(credits.plainText(), testing::HasSubstr("Discord"));

    support::click("Finish");
    course.run(1s);
    EXPECT_EQ(steps, std::vector{game::MissionUIEvent::FinishMission});
    EXPECT_FALSE(support::isTextVisible("Course complete!"));
    EXPECT_LT(support::playerCar().transform().position().z, deformers::finishAt - 100) << "back at the start";

    launch({0, deformers::deckHeight + 0.2f, deformers::finishAt - 12}, 40);
    EXPECT_TRUE(course.runUntil([] { return support::isTextVisible("Course complete!"); }, 3s))
        << "the gate waits again after the respawn";
}
