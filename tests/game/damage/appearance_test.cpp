/*
 * Runs a real game on the gridmap scene and checks what the car looks like after saves are loaded,
 * weather and views change, and crashes, repairs and triggers happen. The tests share a fixture
 * that owns the game and a reference to the saved customization of the current car slot. A test
 * that checks saved looks writes to that save or to the preferences, reloads the car, and then
 * reads meshes, materials and textures from the current body. The trigger tests instead build a
 * volume high above the map, let it run for two frames, and bring something into contact with it.
 * Looks are read through the global instances, so the order of writing, reloading and reading
 * matters.
 */
#include "content/cars/wheels.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/appearance/painter_mask.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/soft_water.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/scenario/scenario_speed_win_lose.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/wheel_displays.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/tire_cap.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

/// A river of the least length that flows.
void aRiver(riverFlow& river) {
    river.points = {engine::Object::create("Upstream").transform(), engine::Object::create("Downstream").transform()};
    river.points[1]->setPosition({0, 0, 10});
}

using namespace engine;

// A new fixture, and with it a new game, is made for each test. The three frames in the
// constructor match those in reloadCar, so the first car and a reloaded one are looked at after
// the same delay.
class Appearance : public testing::Test {
protected:
    support::Game game{{.scene = content::gridmap::sceneName}};
    // This is a reference into the game's own data, so writing to it changes the save itself. It
    // is initialised from the game and must stay declared after it. The tests call reloadCar
    // before they expect such a change on the car.
    CarCustomizationData& saved = game.context().GetCarCustomizationData(0, game.session().CurCarSlot);

    Appearance() { game.runFrames(3); }

    // The instance is looked up at each call and not kept, so a test may reload the car and go on
    // with whatever body is current then.
    static bodyMesh& body() { return *bodyMesh::instance; }
    static gameplayManager& hub() { return *gameplayManager::instance; }
    static std::shared_ptr<Mesh> meshOf(const Component& piece) { return piece.object().require<MeshFilter>().mesh(); }
    // The side length doubles as a label: a decal 4 wide came from picture(4) and one 8 wide from
    // picture(8), which tells the tests which saved picture was used.
    static std::string picture(int side) { return encodeBase64(encodePng(Image(side, side))); }
    // Counts the pixels of the body texture that are exactly white. Zero stands for an unscratched
    // car, as the repair test expects after its crash.
    static long scratches() {
        return std::ranges::count(body().bodyMat->mainTexture()->image().pixels, Color32::from(Color::white));
    }

    // Changing the car is what brings edited save data onto the body.
    void reloadCar() {
        hub().ChangeCar();
        game.runFrames(3);
    }
    // The key ends in the slot number, so slotsOn = 1 stores the picture for the slot after the
    // current one and leaves the current slot without it.
    void savePaintedPicture(std::string base64, int slotsOn = 0) {
        Preferences::setString("decalPaint0s" + std::to_string(game.session().CurCarSlot + slotsOn), std::move(base64));
    }
};

TEST_F(Appearance, AFreshSlotShowsTheFactoryCarWithOnePaintAndOneSideGlass) {
    EXPECT_EQ(meshOf(*body().rims[3]), content::rimMesh(0));
    EXPECT_EQ(body().rims[3]->material()->color(), Color::hex(0xD5D8DD));
    EXPECT_EQ(body().text->text(), "VELMO");
    EXPECT_EQ(body().frontGlass->material()->color(), hub().glassDefColor);
    EXPECT_FALSE(body().neon->isEnabled());
    EXPECT_FALSE(body().bodyMat->getTexture("_Decal"));
    EXPECT_EQ(body().bodyMat->getTextureScale("_Scratches"), Vec2(6, 2));

    // The glass is broken first because the count below takes a pane only if its _Specular is
    // exactly 0. The condition is a bool, so each matching material adds one.
    hub().deform->CrashGlass();
    int panes = 0;
    for (const Ref<MeshRenderer>& panel : body().renders) {
        // Compares the material itself and not its colour: every panel has to share one material,
        // so that a change to bodyMat reaches the whole body.
        EXPECT_EQ(panel->material(), body().bodyMat);
        for (const auto& material : panel->materials())
            panes += material->name == "sideGlass" && material->getFloat("_Specular") == 0;
    }
    EXPECT_EQ(panes, 5); // The body and four doors.
}

TEST_F(Appearance, SavedWheelsGlassNeonAndPlateShowOnTheCarAndItsLooseWheels) {
    // 22 and 5 are the highest rim and tyre numbers that are accepted.
    // ASpoiltSaveFallsBackToTheFactoryLooks uses 23 and 6, and both fall back to mesh 0.
    saved.rimsN = 22;
    saved.tireN = 5;
    saved.rimcolor = Color::yellow;
    saved.glass = Color::blue;
    saved.neon = Color::green;
    saved.cumberb = 4;
    saved.plate = "DENT 1";
    // This decal lives in the save itself, apart from the painted picture in the preferences. No
    // painted picture is stored here, so the width of 4 checked below must come from this field.
    saved.carpaint = picture(4);
    reloadCar();

    // The same choice has to show in two places, on the rims of the body and on those held by
    // wPhys. The list is of Component pointers so that one loop can take both.
    for (const Component* rim : std::initializer_list<Component*>{body().rims[1].get(), body().wPhys->rims[1].get()}) {
        EXPECT_EQ(meshOf(*rim), content::rimMesh(22));
        EXPECT_EQ(rim->object().require<MeshRenderer>().material()->color(), Color::yellow);
        EXPECT_FLOAT_EQ(rim->transform().localScale().y, 0.68f);
    }
    EXPECT_EQ(meshOf(*body().softTires[2]->rubberRend), content::tyreMesh(5));
    EXPECT_EQ(body().wPhys->rubbers[2]->mesh(), content::tyreMesh(5));
    EXPECT_EQ(body().frontGlass->material()->color(), Color::blue);
    EXPECT_TRUE(body().neon->isEnabled());
    EXPECT_EQ(hub().car->RearLeftWheelCollider->camber, 4);
    EXPECT_EQ(hub().car->FrontLeftWheelCollider->camber, 0);
    EXPECT_EQ(body().bodyMat->getTexture("_Decal")->width(), 4);
    // The text is blanked first so that the plate can only come back through repair, which
    // therefore has to write the saved plate again.
    body().text->setText("");
    hub().deform->repair();
    EXPECT_EQ(body().text->text(), "DENT 1");
}

// The rainbow gives the colour: a slot with it and no colour of its own has neon all the same.
TEST_F(Appearance, ASlotWithTheRainbowNeonCyclesItsNeonThroughTheColours) {
    // The neon colour is left as it was, so the light can only be on because of the rainbow.
    saved.neonRainbow = 1;
    reloadCar();
    const Light& neon = *body().neon;
    EXPECT_TRUE(neon.isEnabled());
    EXPECT_TRUE(body().hasAnyNeon);
    // The set drops repeated colours. Twelve samples half a second apart cover six seconds, and at
    // least ten must differ, which leaves room for two repeats.
    std::set<std::tuple<float, float, float>> seen;
    for (int sample = 0; sample < 12; ++sample) {
        seen.emplace(neon.color.r, neon.color.g, neon.color.b);
        game.run(0.5s);
    }
    EXPECT_GE(seen.size(), 10u) << "a new colour every half second";
}

TEST_F(Appearance, SavedPaintShowsOnlyWithThePaintedPictureOfItsOwnSlot) {
    // Taken before anything is saved, to compare with after the first reload.
    const Color factory = body().bodyMat->color();
    saved.colorPaint0 = Color::green;
    saved.colorRim = Color::red;
    saved.gloss = 0.25f;
    // The picture goes under the next slot's key. The current slot then has paint colours but no
    // picture, and the body must keep its factory colour.
    savePaintedPicture(picture(8), 1);
    reloadCar();
    EXPECT_EQ(body().bodyMat->color(), factory);

    // The same picture under the slot's own key is the one thing that changes, and it brings out
    // the body colour, the gloss, the decal and the rim colour together.
    savePaintedPicture(picture(8));
    reloadCar();
    EXPECT_EQ(body().bodyMat->color(), Color::green);
    EXPECT_EQ(body().bodyMat->getFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(body().bodyMat->getTexture("_Decal")->width(), 8);
    EXPECT_EQ(body().rims[0]->material()->color(), Color::red);
}

TEST_F(Appearance, ASpoiltSaveFallsBackToTheFactoryLooks) {
    // The errors are announced before the reloads that raise them. The two spoilt strings fail at
    // different points: "@@@" is not Base64 at all, while the other decodes properly but holds no
    // image.
    support::expectError("It is not Base64");
    support::expectError("The saved decal of car 0 cannot be read");
    saved.carpaint = "@@@";
    saved.colorPaint0 = Color::green;
    savePaintedPicture(encodeBase64("no picture"));
    // Each round pairs a number just past the end with a negative one, first for the rim and then
    // for the tyre, so both bounds of both lists are tried. Each of them must give mesh 0.
    for (const auto& [rim, tyre] : {std::pair(23, -1), std::pair(-1, 6)}) {
        saved.rimsN = rim;
        saved.tireN = tyre;
        reloadCar();
        EXPECT_EQ(meshOf(*body().rims[0]), content::rimMesh(0));
        EXPECT_EQ(meshOf(*body().softTires.at(0)->rubberRend), content::tyreMesh(0));
        EXPECT_FALSE(body().bodyMat->getTexture("_Decal"));
        // A picture that cannot be read counts as none, and the paint saved with it waits for a good one.
        EXPECT_EQ(body().bodyMat->color(), body().mainCol);
        // Falling back must not write to the save, or the player's colour would be lost before a
        // good picture arrives.
        EXPECT_EQ(saved.colorPaint0.Value(), Color::green);
    }
}

TEST_F(Appearance, WetnessFollowsTheWeatherTheViewAndTheStateOfTheGlass) {
    // Packs three readings into one vector so that a single check covers them: wetness of the
    // front glass, wetness of the body glass, and _SpecularUniq of the body glass.
    const auto panes = [] {
        return Vec3(body().glassFrontMat->getFloat("_Wet"), body().glassBodyMat->getFloat("_Wet"),
                    body().glassBodyMat->getFloat("_SpecularUniq"));
    };
    const auto are = [](Vec3 expected) { return support::IsNear(expected, 0.001f); };
    support::spawn<clouds>();
    // The event carries no value, so the wetness has to be set before it is raised.
    clouds::wet = 0.5f;
    clouds::OnChangeWeather.raise();
    EXPECT_EQ(body().softTires[0]->rubberRend->material()->getFloat("_Wet"), 0.5f);
    // With a wetness of 0.5, the outside view gives 0.35 on the front glass and 0.25 on the body
    // glass.
    EXPECT_THAT(panes(), are({0.35f, 0.25f, 0.8f}));

    // From the driver's seat the same weather gives 0.7 on the front glass and nearly nothing,
    // 0.0025, on the body glass.
    CameraChangeViewController::OnChangeCameraView.raise(CameraState::DriverCamera);
    EXPECT_THAT(panes(), are({0.7f, 0.0025f, 0}));
    EXPECT_EQ(body().glassFrontMat->getFloat("_Glossiness"), 0.44f);
    // The drone brings the outside wetness back, but _SpecularUniq stays at the 0 that the
    // driver's view gave it.
    gameplayManager::OnEnableDron.raise(true);
    EXPECT_THAT(panes(), are({0.35f, 0.25f, 0}));
    // Broken front glass holds no water. The body glass reads the driver's 0.0025 again and not
    // the drone's 0.25, and restoring the glass returns the front to the driver's 0.7.
    hub().deform->CrashFrontGlass();
    EXPECT_THAT(panes(), are({0, 0.0025f, 0}));
    hub().deform->glasRestore();
    EXPECT_THAT(panes(), are({0.7f, 0.0025f, 0}));

    // The wetness is static and outlives the car, so the new body must be wet although the weather
    // event is not raised again.
    reloadCar();
    EXPECT_FLOAT_EQ(body().bodyMat->getFloat("_Wet"), 0.49f);
}

TEST_F(Appearance, ACrashScratchesTheNoseAndARepairTakesScratchesAndDirtOff) {
    game.run(1s);
    const Transform& car = hub().car->transform();
    // The block is turned with the car so that its face meets the nose squarely. At 20 units a
    // second the 9 units to its centre take less than half a second, well within the one second
    // run.
    support::addBlock(car.pointToWorld({0, 1, 9}), {10, 4, 2}).transform().setRotation(car.rotation());
    hub().car->rigid->setVelocity(car.forward() * 20.f);
    game.run(1s);
    EXPECT_GT(scratches(), 0);
    const Texture& mask = *PainterMask::instance->mask;
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(mask.texel(0, row), Color::clear) << "The tail is at u = 0";

    // Dirt builds up in small steps, so many calls are needed to fill it. The check asks for
    // exactly 1, which means the amount must stop there however often more is added.
    for (int step = 0; step < 50'000; ++step)
        body().addDirtToCar();
    EXPECT_EQ(body().rims[0]->material()->getFloat("_DirtTransparency"), 1);
    resetButton::Repair(nullptr);
    EXPECT_EQ(scratches(), 0);
    EXPECT_EQ(body().bodyMat->getFloat("_DirtTransparency"), 0);
}

TEST_F(Appearance, ANewCarTakesScratchesToo) {
    reloadCar();
    const Transform& car = hub().car->transform();
    // Paints along a line straight down in the car's own space, from 2.5 to 1.4 high. It follows a
    // reload because the mask has to work on the texture of the new body, not on that of the one
    // before.
    PainterMask::instance->Paint(car.pointToWorld({0, 2.5f, -0.3f}), car.pointToWorld({0, 1.4f, -0.3f}));
    EXPECT_GT(scratches(), 0);
}

TEST_F(Appearance, DiscsGlowFrontFirstAndPopUpLightsShineOnlyWhenOpen) {
    for (const Ref<QVL_WheelCollider>& wheel : hub().car->cornerWheels())
        wheel->setEnabled(false);
    bodyMesh& looks = body();
    looks.discGlow.fill(true);
    looks.haveMovebleLights = true;
    looks.lightsOpenValueMin = -70;
    looks.openLightsMat = Material::create();
    looks.defLightsMat = Material::create();
    for (const int side : {0, 1}) {
        looks.lightsRend[side] = addMesh(Object::create(), nullptr, looks.defLightsMat);
        looks.movebleLight[side] = looks.lightsRend[side]->transform();
    }
    hub().car->lowBeamHeadLightsOn = true;

    // After 0.2 s the lamp has turned 35 of its 70 degrees and still has the default material: the
    // lit one comes only once the lamp is open. Meanwhile disc 2 has reached just 0.6 while the
    // front wheel's disc already shows its full glow.
    game.run(200ms);
    EXPECT_EQ(looks.discSeparateWheels[0]->getColor("_EmissionColor"), (Color{2, 1, 1}));
    EXPECT_NEAR(looks.disc[2]->getColor("_EmissionColor").r, 0.6f, 0.01f);
    EXPECT_NEAR(deltaAngle(0, looks.movebleLight[0]->localEuler().x), -35, 0.1f);
    EXPECT_EQ(looks.lightsRend[0]->material(), looks.defLightsMat);

    // The glow fades and does not go out at once: a second after it is switched off, green is
    // still at 0.6. The same second is long enough for the lamps to finish opening.
    looks.discGlow.fill(false);
    game.run(1s);
    EXPECT_NEAR(looks.disc[0]->getColor("_EmissionColor").g, 0.6f, 0.01f);
    EXPECT_EQ(looks.lightsRend[0]->material(), looks.openLightsMat);
    EXPECT_EQ(looks.lightsRend[1]->material(), looks.openLightsMat);

    hub().car->lowBeamHeadLightsOn = false;
    game.runFrames();
    EXPECT_EQ(looks.lightsRend[1]->material(), looks.defLightsMat) << "dark as soon as it sets off down";
}

TEST_F(Appearance, ASoftTyreShowsInTheXrayGoesWithItsWheelAndBurstsOnce) {
    const TireDeformation& tyre = *body().softTires.at(1);
    QVL_WheelCollider& wheel = *hub().car->FrontRightWheelCollider;
    // The plain rubber is hidden while the soft tyre is shown in its place.
    EXPECT_FALSE(body().rubbers[1]->isEnabled());
    interiorHolder::instance->clickShow();
    EXPECT_TRUE(tyre.transform().find("Rubber XRAY")->object().require<MeshRenderer>().isEnabled());

    // Pulling the wheel off must take the soft tyre along, and the repair must bring back the same
    // tyre object, since the reference from the start of the test is used again.
    wheel.object().require<simulateSingle>().pullWheel();
    EXPECT_FALSE(tyre.object().isActive());
    resetButton::Repair(nullptr);
    EXPECT_TRUE(tyre.object().isActive());

    game.run(2s); // The start's own message goes.
    const Transform& messages = *GameplayUiHolder::Instance->MsgParent;
    const int before = messages.childCount();
    const float radius = wheel.wheel().radius;
    // The second call must do nothing to a tyre that is already flat, so one message appears and
    // not two.
    body().explodeRubber(1);
    body().explodeRubber(1);
    EXPECT_LT(wheel.wheel().radius, radius);
    EXPECT_FALSE(tyre.inflated);
    EXPECT_EQ(messages.childCount(), before + 1);
    // Four seconds are enough for the message to remove itself, which brings the count back to
    // where it was.
    game.run(4s);
    EXPECT_EQ(messages.childCount(), before);
}

TEST_F(Appearance, ASpeedMarkerCountsOnceUntilItIsArmedAgain) {
    // Built 500 units up, out of the car's reach, so that it can be set up fully before it is
    // moved onto the car.
    Collider& gate = support::addBlock(Vec3(0, 500, 0));
    gate.setTrigger(true);
    gate.object().tag = "speedMarker";
    gate.object().add<ScenarioSpeedWinLose>()._index = hub().ScenarioLevelIndex();
    auto& marker = gate.object().add<speedMarker>();
    marker.visual = gate.object();
    marker.speed = 100;
    marker.startCheckYourSpeed = true;
    int passes = 0;
    gameplayManager::OnCheckYourSpeed.add(&marker, [&](bool) { ++passes; });
    game.runFrames(2);

    gate.transform().setPosition(body().transform().position());
    // Forgetting the overlaps makes the car count as entering anew in every round. The first entry
    // counts, the one 0.6 s later does not, and the one after about 1.2 s does, so the marker arms
    // itself again somewhere between the two.
    for (const int expected : {1, 1, 2}) {
        gate.forgetOverlaps();
        game.run(600ms);
        EXPECT_EQ(passes, expected);
    }
}

TEST_F(Appearance, ASpikeStripBurstsTheTyreOfTheWheelThatMeetsItOnWhicheverCarIsInPlay) {
    Collider& strip = support::addBlock(Vec3(0, 500, 0), Vec3(1));
    strip.setTrigger(true);
    strip.object().add<spikeStrip>();
    // Plays a wheel with a kinematic sphere, as the strip picks the tyre by the name of what
    // touches it. The strip stays high up, away from the car's own wheels, and the sphere is
    // destroyed at once so that the next call starts with nothing on the strip.
    const auto rollOver = [&](std::string name) {
        Object& wheel = Object::create(std::move(name));
        wheel.add<SphereCollider>(0.3f);
        wheel.add<Rigidbody>().setKinematic(true);
        wheel.transform().setPosition(strip.transform().position());
        game.runFrames(2);
        wheel.destroyNow();
    };
    const auto inflated = [] {
        std::array<bool, 4> tyres{};
        for (int wheel = 0; wheel < 4; ++wheel)
            tyres[wheel] = body().softTires.at(wheel)->inflated;
        return tyres;
    };
    // A name without a corner, or with a small first letter, must burst nothing: the match is
    // exact and depends on case.
    rollOver("Wheel");
    rollOver("wheel_FR");
    EXPECT_EQ(inflated(), (std::array{true, true, true, true}));
    rollOver("Wheel_FR");
    EXPECT_EQ(inflated(), (std::array{true, false, true, true}));

    // The strip was made before this car. It must burst a tyre of the new one, so it may not hold
    // on to the body it met first. FR is index 1 and RL is index 2, and index 1 is whole again
    // after the reload.
    reloadCar();
    rollOver("Wheel_RL");
    EXPECT_EQ(inflated(), (std::array{true, true, false, true}));
}

TEST_F(Appearance, TheChipsOfAnImpactHaveTheCarsColour) {
    Object& impact = hub().deform->sparkle.instantiate(Pose{body().transform().position(), {}});
    game.runFrames(1);
    const Renderer& chips = impact.transform().find("Paint chips")->object().require<ParticleSystem>();
    EXPECT_EQ(chips.material()->color(), body().mainCol);
    // This second impact has no check of its own. It is placed at the nose for the picture, which
    // is taken from two units to the right.
    const Vec3 nose = body().transform().position() + body().transform().forward() * 2.6f + Vec3(0, 0.5f, 0);
    hub().deform->sparkle.instantiate(Pose{nose, {}});
    game.runFrames(5);
    support::shootIfAsked("paint_chips", nose + body().transform().right() * 2.f + Vec3(0, 0.6f, 0.5f), nose);
    // Pins the colour itself, as the comparison with the chips would hold for any shared colour.
    EXPECT_EQ(body().mainCol, Color::hex(0x0F4FB4)) << "the factory's blue";
}

TEST_F(Appearance, WaterVolumesTellTheRiverWhatTheCarIsInAndSomeOfThemWhenItLeaves) {
    struct Case {
        std::string_view tag;
        bool inWater;  // once the car has left again
        int waterType; // as reported on entry
    };
    auto& river = support::spawn<riverFlow>(aRiver);
    for (const Case& row : {Case{"waterX", false, 0},
                            {"water", false, 0},
                            {"waterLeak", false, 1},
                            {"waterSea", true, 2},
                            {"waterSmall", false, 3}}) {
        SCOPED_TRACE(row.tag);
        // Every row starts from a clean river. No row expects type -1, so a volume that reports
        // nothing on entry fails instead of passing on the value left by the row before.
        river.inWater = false;
        river.waterColliders.clear();
        river.waterTypeN = -1;
        Collider& volume = support::addBlock(Vec3(0, 500, 0), Vec3(6));
        volume.setTrigger(true);
        volume.object().tag = row.tag;
        // Two frames out of reach come first, so that the move onto the car is a fresh entry.
        game.runFrames(2);
        volume.transform().setPosition(body().transform().position());
        game.run(200ms);
        EXPECT_TRUE(river.inWater);
        EXPECT_EQ(river.waterTypeN, row.waterType);
        // The volume is moved and not the car. Of the five tags, waterSea alone leaves inWater set
        // after the car is out.
        volume.transform().setPosition(Vec3(0, 500, 0));
        game.run(200ms);
        EXPECT_EQ(river.inWater, row.inWater);
        volume.object().destroy();
    }
}

TEST_F(Appearance, TheSoftWaterPatchesFollowTheCarFromTileToTile) {
    auto& patches = support::spawn<softWater>();
    patches.soft = {Object::create("PatchA").transform(), Object::create("PatchB").transform()};
    // The first entry may be null here because the first tile met takes the patch at index 1, for
    // small tiles as for large ones.
    patches.softSmall = {nullptr, Object::create("Small").transform()};
    // The tiles are 6 wide and 20 apart, so they never overlap while parked and the car is in one
    // tile at a time.
    const auto tile = [](std::string_view tag, float x) -> MeshRenderer& {
        Collider& volume = support::addBlock(Vec3(x, 500, 0), Vec3(6));
        volume.setTrigger(true);
        volume.object().tag = tag;
        return volume.object().add<MeshRenderer>();
    };
    MeshRenderer& first = tile("waterX", 0);
    MeshRenderer& second = tile("waterX", 20);
    MeshRenderer& small = tile("waterXSmall", 40);
    game.runFrames(2);
    // Brings the tile to the car and takes it away again, so each call is one entry and one exit.
    const auto driveInto = [&](MeshRenderer& into) {
        into.transform().setPosition(body().transform().position());
        game.run(200ms);
        into.transform().setPosition(Vec3(0, 500, 0));
        game.run(100ms);
    };

    // The patches take turns. The first tile gets patch 1, the second gets patch 0, and n holds
    // the index of the last one used. Going back to the first tile must not move anything, because
    // patch 1 is still there, so n stays 0.
    driveInto(first);
    EXPECT_EQ(patches.soft[1]->parent(), &first.transform());
    EXPECT_THAT(patches.soft[1]->localPosition(), support::IsNear(Vec3(5, 0, 5)));
    EXPECT_FALSE(first.isEnabled());
    driveInto(second);
    EXPECT_EQ(patches.soft[0]->parent(), &second.transform());
    EXPECT_FALSE(second.isEnabled());
    EXPECT_FALSE(first.isEnabled()) << "the patch the car came from stays where it was";
    driveInto(first);
    EXPECT_EQ(patches.n, 0) << "a tile that carries a patch already keeps it";

    driveInto(small);
    EXPECT_EQ(patches.softSmall[1]->parent(), &small.transform());
    EXPECT_THAT(patches.softSmall[1]->localPosition(), support::IsNear(Vec3(-5, 0, -5)));
    EXPECT_FALSE(small.isEnabled());
}

} // namespace
} // namespace game
