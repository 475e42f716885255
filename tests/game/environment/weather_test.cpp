/*
 * Moves a weather slider, sends tunnel and respawn events, and checks the clouds, rain, wetness
 * and lightning that follow. The fixture wires the slider to the clouds component, so setting a
 * value is enough to change the whole sky. Wetness and the tunnel flag are reached through static
 * functions, which answer differently when a world has no clouds component, as one test without
 * the fixture shows. The wind test at the end starts a whole game instead and follows a value of
 * the leaves' material.
 */
#include "content/maps/kit/materials.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/tunnel_rain.hpp"
#include "game/environment/weather_effects.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "support/game.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using game::clouds;

// The slider and the materials come before the clouds component because its set-up refers to them.
// Frames run in the constructor, so a test starts with the first clouds already in the sky.
class Weather : public testing::Test {
protected:
    support::World world;
    std::shared_ptr<Material> puddleLook = Material::create();
    Object& puddles = Object::create("Puddles");
    Slider& slider = Object::create("Slider").add<Slider>();
    clouds& weather = support::spawn<clouds>([this](clouds& made) {
        made.useSliderValue = true;
        made.wetnessSlider = slider;
        made.cloudInst = {"Cloud", [](Object& root) { root.addChild("Puff").add<MeshFilter>(); }};
        made.meshes = {std::make_shared<Mesh>()};
        made.rainParticle = Object::create("Rain").add<ParticleSystem>();
        made.wetMats = {puddleLook};
        made.wetObjects = {puddles};
        made.direction = {1, 0, 0};
    });

    Weather() {
        slider.setRange(0, clouds::sliderRange);
        // This listener carries a move of the slider to the clouds. Without it setValue would
        // change nothing in the sky.
        slider.changed.add([this](float) { weather.changeCloudsValue(); });
        world.runFrames();
    }

    int liveClouds() const {
        // The list can hold references to objects that have been destroyed, so its size alone
        // would not tell how many clouds there are.
        return static_cast<int>(std::ranges::count_if(weather.cloudsObj, [](const Ref<Object>& c) { return bool(c); }));
    }
};

TEST_F(Weather, TheSliderFillsTheSkyFirstAndThenBringsRain) {
    EXPECT_EQ(liveClouds(), 200);
    EXPECT_EQ(clouds::GetWet(), 0);
    struct Case {
        float slider;
        float wetness;
        int rain;
    };
    // Up to 250 the slider brings clouds alone, and the next 150 steps bring the rain. At 325 that
    // is 75 / 150 = 0.5 wetness and half of the 250 drops, which is 125.
    for (const Case& c : {Case{250, 0, 0}, Case{325, 0.5f, 125}, Case{400, 1, 250}}) {
        slider.setValue(c.slider);
        EXPECT_FLOAT_EQ(clouds::GetWet(), c.wetness) << c.slider;
        EXPECT_EQ(weather.rainParticle->maxParticles, c.rain) << c.slider;
        EXPECT_FLOAT_EQ(puddleLook->getFloat("_Wet"), c.wetness);
        EXPECT_EQ(puddles.isActive(), c.wetness > 0);
        EXPECT_FLOAT_EQ(clouds::GetCarWet(), c.wetness) << "the car is as wet as the world";
    }
}

TEST_F(Weather, MovingTheSliderKeepsTheCloudsThatStay) {
    const Ref<Object> first = weather.cloudsObj.front();
    const Ref<Object> last = weather.cloudsObj.back();
    slider.setValue(300);
    EXPECT_EQ(liveClouds(), 300);
    EXPECT_EQ(weather.cloudsObj.front(), first);
    // Index 199 held the last of the first 200 clouds, so new ones are added behind those already
    // there. Shrinking to 150 takes them from the back, which is why this one is gone at the end.
    EXPECT_EQ(weather.cloudsObj[199], last);
    slider.setValue(150);
    world.runFrames();
    EXPECT_EQ(liveClouds(), 150);
    EXPECT_EQ(weather.cloudsObj.front(), first);
    EXPECT_FALSE(last);
}

TEST_F(Weather, CloudsDriftEachFrameComeRoundAtTheEdgeAndHoldStillInAPause) {
    Transform& cloud = weather.cloudsObj.front()->transform();
    weather.cloudSpeeds.front() = 2;
    cloud.setPosition({1499, 200, 30});
    world.runFrames();
    // 1499 + 2 passes the edge at 1500, and the cloud is set on the opposite edge itself, without
    // the 1 left over. The next frame adds 2 again, so the speed is a distance per frame, not per
    // second.
    EXPECT_EQ(cloud.position().x, -1500);
    world.runFrames();
    EXPECT_EQ(cloud.position().x, -1498);
    // The step does not depend on the length of a frame, so a pause has to stop it explicitly.
    Time::setScale(0);
    world.runFrames(5);
    EXPECT_EQ(cloud.position().x, -1498);
    Time::setScale(1);
}

TEST_F(Weather, TheCarDriesInATunnelAndIsWetAgainAtOnceOnARespawn) {
    slider.setValue(400);
    EXPECT_EQ(clouds::GetWet(), 1);
    clouds::SetInTunnel(true);
    game::RainEnteringTunnel::OnEnterTunnel.raise();
    // The rain stops at the event itself, before a frame has run, while the car dries gradually
    // over the next two seconds or so.
    EXPECT_EQ(weather.rainParticle->maxParticles, 0);
    world.run(1s);
    EXPECT_GT(clouds::GetCarWet(), 0.05f);
    EXPECT_LT(clouds::GetCarWet(), 0.9f);
    world.run(1100ms);
    EXPECT_EQ(clouds::GetWet(), 1) << "the world stays wet";
    EXPECT_EQ(clouds::GetCarWet(), 0);
    EXPECT_FALSE(weather.smoothWetChange);

    int changes = 0;
    // Connected after the first drying is over, so that its many small changes are not counted.
    clouds::OnChangeCarWet.add([&] { ++changes; });
    clouds::SetInTunnel(true);
    game::RainEnteringTunnel::OnEnterTunnel.raise();
    // No frame runs between the tunnel and the respawn, so the second fade has made no change yet.
    // The one change counted below is the respawn's own jump back to full wetness.
    game::resetButton::OnResetCar.raise();
    EXPECT_EQ(clouds::GetCarWet(), 1);
    EXPECT_FALSE(clouds::GetInTunnel());
    EXPECT_EQ(weather.rainParticle->maxParticles, 250);
    world.run(2s);
    EXPECT_EQ(clouds::GetCarWet(), 1) << "the fade was stopped";
    EXPECT_EQ(changes, 1);
}

TEST_F(Weather, LightningWaitsForTheHardestRainAndThenStrikesWithinItsRange) {
    auto& bolt = support::spawn<game::lightningShower>([](game::lightningShower& made) {
        made.nowWait = true;
        made.waitVal = 0.5f;
        made.maxRange = 100;
        made.minY = 200;
        made.maxY = 220;
        made.anchor = Object::create("Anchor").transform();
        made.anchor->setPosition({1000, 0, 0});
    });
    // 399 gives a wetness of 149 / 150, just short of full, and that is enough to hold the
    // countdown.
    slider.setValue(399);
    world.run(1s);
    EXPECT_EQ(bolt.waitVal, 0.5f) << "the countdown holds below full rain";
    slider.setValue(400);
    world.run(0.6s);
    EXPECT_FALSE(bolt.nowWait);
    const Vec3 at = bolt.transform().position();
    // The strike falls within maxRange of the anchor, 1000 ± 100 along x. Its height comes from
    // minY and maxY.
    EXPECT_THAT(at.x, testing::AllOf(testing::Ge(900), testing::Le(1100)));
    EXPECT_THAT(at.y, testing::AllOf(testing::Ge(200), testing::Le(220)));
    bolt.resetLightning();
    EXPECT_NEAR(bolt.transform().position().y, at.y - game::lightningShower::hiddenDepth, 0.01f);
    EXPECT_TRUE(bolt.nowWait);
}

TEST(WeatherAbsent, AnswersDryAndStoresNothing) {
    support::World world;
    clouds::wet = 0.7f; // As a scene with rain may have left it.
    clouds::SetWet(0.4f);
    clouds::SetInTunnel(true);
    EXPECT_EQ(clouds::GetWet(), 0);
    EXPECT_EQ(clouds::GetCarWet(), 0);
    EXPECT_FALSE(clouds::GetInTunnel());
    // The setter left the old 0.7 alone, and the getter answered 0 in spite of it. What counts is
    // whether the world has weather, not the value left in static state.
    EXPECT_EQ(*clouds::wet, 0.7f);
}

} // namespace

namespace {

// The wind's wave runs through the leaves of a map's woods, in game time.
TEST(Wind, SwaysTheLeavesOfTheWoodsAndHoldsStillInAPause) {
    support::Game game({.scene = "one michigan"});
    support::startGraphics();
    game.run(0.5s);
    const std::shared_ptr<Material> leaves = content::sceneryMaterial(content::Stuff::Foliage);
    EXPECT_GT(leaves->getFloat("_Sway"), 0);
    // The first component is the wave's phase in radians. The test compares differences, so the
    // phase it starts from does not matter.
    const float phase = leaves->getVector("_WaveAndDistance").x;
    game.run(1s);
    EXPECT_NEAR(leaves->getVector("_WaveAndDistance").x - phase, 1.6f, 0.05f) << "radians a second";
    // The two pictures are taken one second apart, so the leaves should stand differently in them.
    support::shootIfAsked("wind_a");
    game.run(1s);
    support::shootIfAsked("wind_b");
    Time::setScale(0);
    const float paused = leaves->getVector("_WaveAndDistance").x;
    game.runFrames(10);
    EXPECT_EQ(leaves->getVector("_WaveAndDistance").x, paused);
    Time::setScale(1);
}

} // namespace
