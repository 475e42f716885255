#include "content/maps/deformers/deformers.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/deformers.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/weather.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "game/softbody/light/test_components.hpp"
#include "game/state/gameplay/reset_button.hpp"

namespace content::deformers {

using namespace engine;

namespace {

constexpr float deckDepth = 1.4f;
constexpr float waterLevel = 0.5f;
constexpr Rect drivable{{-400, -300}, {400, courseLength + 300}};
constexpr Color deckColor = Color::hex(0xD9D4C7);

Place along(float distance, float across = 0) {
    return {{across, deckHeight, distance}};
}

float landHeight(Vec2 ground) {
    const float out = distance(ground, glm::clamp(ground, drivable.min, drivable.max));
    const float shore = rise(120, 260, std::abs(ground.x));
    return -3 + 9 * shore + 3 * landNoise(ground, 90, 2) * shore + rise(0, 700, out) * 140;
}

/// A slab of the course on piers, from one distance to another.
void addDeck(Object& map, float from, float to, float width = deckWidth) {
    constexpr float pierSpacing = 36;
    addWall(map, along(from).moved({0, -deckDepth, 0}), {width, deckDepth, to - from});
    for (const float side : {-1.f, 1.f}) {
        const Route edge = Route::straight(along(from, side * (width / 2 - 0.35f)).moved({0, 0.01f, 0}), to - from);
        addMarking(map, dashedLine(edge, 0.5f), {}, Livery::yellow);
    }
    for (float at = from + 6; at < to - 3; at += pierSpacing)
        addWall(map, {{0, -4, at}}, {3, deckHeight - deckDepth + 4, 3});
}

/// Generated frames of a swing across the course, one for each physics step.
void recordSwing(game::recordRigidbody& tires) {
    constexpr float seconds = 90;
    constexpr float period = 3.2f;  // Seconds.
    constexpr float amplitude = 55; // Degrees.
    const float step = Time::stepLength();
    const int frames = roundToInt(seconds / step);
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) * step;
        tires.localPos.emplace_back(0);
        tires.localRot.emplace_back(0, 0, amplitude * std::sin(2 * pi * t / period));
    }
}

game::recordRigidbody& addSwingingTyres(Object& map) {
    constexpr float pivotHeight = 9;
    constexpr float tyreRadius = 1.4f;
    auto& tires = Object::create("Swinging tyres").add<game::recordRigidbody>();
    recordSwing(tires);
    const SceneryModel tyre(madeOf(Stuff::Matte, Livery::black, torus(tyreRadius, 0.55f, 20, 8)).turn({0, 90, 0}));
    const SceneryModel arm(
        madeOf(Stuff::Steel, Livery::grey, rod({0, 0, 0}, {0, -pivotHeight + tyreRadius, 0}, 0.08f)));
    for (int i = 0; i < tyreCount; ++i) {
        const float at = tyresFrom + 20 + tyreSpacing * static_cast<float>(i);
        addGantry(map, along(at), deckWidth + 4, i == 0 ? "WIPEOUT ZONE" : "");
        Object& holder = Object::create("Tyre holder");
        holder.transform().setPosition(along(at).position + Vec3(0, pivotHeight, 0));
        Object& pivot = holder.addChild("Tyre");
        arm.addTo(pivot.addChild("Arm"));
        Object& wheel = pivot.addChild("Wheel");
        wheel.transform().setLocalPosition({0, -pivotHeight + tyreRadius, 0});
        tyre.addTo(wheel);
        wheel.add<CapsuleCollider>(tyreRadius, 1.1f, 0);
        pivot.add<Rigidbody>().setKinematic(true);
        tires.trs.push_back(pivot.transform());
    }
    tires.repair();

    auto& trigger = Object::create("Tyres start");
    trigger.setLayer(game::layers::triggers);
    trigger.transform().setPosition(along(tyresFrom).position);
    trigger.add<BoxCollider>(Vec3(deckWidth, 4, 4), Vec3(0, 2, 0)).setTrigger(true);
    trigger.add<game::tiresMove>().tires = tires;
    return tires;
}

game::moveFixedUpdate& addTruck() {
    constexpr float speed = 7;        // m/s
    constexpr float coasting = 0.02f; // Metres a move, lost each second once it is hit.
    auto& drive = addTestTruck(Object::create("Oncoming truck"), along(truckTo, -2).moved({}, 180), speed);
    drive.stopSpeed = coasting;
    return drive;
}

void addGap(Object& map) {
    constexpr RampShape kicker{.width = deckWidth - 2, .length = 16, .height = 2.2f, .deck = 2};
    addRamp(map, along(gapFrom - kicker.length - kicker.deck), kicker);
    addSignboard(map, along(gapFrom - 60, deckWidth / 2 + 0.5f), {4.5f, 1.3f}, "JUMP!", Livery::red);
}

void addNarrowRun(Object& map, Object& props) {
    for (float at = narrowFrom + 20; at < finishAt - 20; at += 30) {
        const float side = std::fmod(at, 60.f) < 30 ? -1.f : 1.f;
        for (int i = 0; i < 3; ++i)
            addBarrel(props, along(at, side * (narrowWidth / 2 - 0.6f)).moved({0, barrelHeight * i, 0}),
                      i % 2 ? Livery::white : Livery::red);
    }
    addWall(map, along(narrowFrom - 14, -deckWidth / 2 + 1.5f), {3, 1.2f, 8});
    addWall(map, along(narrowFrom - 14, deckWidth / 2 - 1.5f), {3, 1.2f, 8});
}

game::checkPoint& addFinish(Object& map) {
    addMarking(map, chequers({9, 2}, 1), along(finishAt).moved({0, 0.02f, 0}));
    addGantry(map, along(finishAt), deckWidth + 4, "FINISH");
    Object& gate = Object::create("Finish gate");
    gate.setLayer(game::layers::triggers);
    gate.transform().setPosition(along(finishAt + 4).position);
    gate.add<BoxCollider>(Vec3(deckWidth, 4, 2), Vec3(0, 2, 0)).setTrigger(true);
    addCrashWall(map, along(courseLength - 4), deckWidth);
    return gate.add<game::checkPoint>();
}

/// Passing the finish brings up the HUD's finish panel, whose button takes the car back to the start. After any
/// respawn the panel has gone and the gate waits again. The HUD is there from the scene's first frame.
class FinishPanelBinding : public Component {
public:
    Ref<game::checkPoint> gate;

private:
    void onStart() override {
        game::FinishViewNoTimer& view = *Object::findAny<game::FinishViewNoTimer>(Inactive::Include);
        gate->passed.add(&view, [&view] { view.Show(); });
        view._finishButton->clicked.add(this, [] {
            if (game::resetButton::instance)
                game::resetButton::instance->reset(game::InterstitialSource::finish_mission, false);
        });
        game::resetButton::OnResetCar.add(this, [this, &view] {
            view.Hide();
            if (gate)
                gate->object().setActive(true);
        });
    }
};

/// A steel ball held under a gantry over the right of the start deck, which drops as a car comes under it.
void addDropZone(Object& map, float at, float across) {
    constexpr float span = 7, ballRadius = 0.7f, ballMass = 900; // Metres, kg.
    constexpr float hangsAt = 4.8f;                              // Metres above the deck, the ball's middle.
    constexpr float cableTop = 6.1f;                             // Metres: the underside of the gantry's board.
    constexpr float warning = 4.5f;                              // Metres ahead of the ball where the car sets it off.
    addGantry(map, along(at, across), span, "DROP ZONE");
    addScenery(map, "Cable", madeOf(Stuff::Steel, Color::hex(0x2A2E33), cylinder(0.03f, cableTop - hangsAt)),
               along(at, across).moved({0, hangsAt, 0}));

    Object& ball = addScenery(map, "Drop ball", madeOf(Stuff::Steel, Color::hex(0x3A3F45), sphere(ballRadius, 24)),
                              along(at, across).moved({0, hangsAt, 0}));
    ball.add<SphereCollider>(ballRadius);
    auto& body = ball.add<Rigidbody>();
    body.setMass(ballMass);
    auto& hanging = ball.add<game::sphereRigidTest>();
    hanging.rigid = body;
    // A car back from a respawn finds it hanging again.
    game::resetButton::OnResetCar.add(&hanging, &game::sphereRigidTest::repair);

    Object& gate = addPlaced(map, "Drop gate", along(at - warning, across));
    gate.setLayer(game::layers::triggers);
    gate.add<BoxCollider>(Vec3(span - 3, 3, 3), Vec3(0, 1.5f, 0)).setTrigger(true);
    gate.add<game::pullSphereTest>().sphereTest = hanging;
}

/// Beside the start, things that give way on their own: a sand drift with a tyre barrier beyond it on the left, a skip,
/// a banner and a ball that drops on the right. They move, so they stay out of the batched scenery.
void addDeformersYard() {
    constexpr float side = 7; // Metres off the middle of the start deck.
    Object& yard = Object::create("Deformers yard");
    addSandDrift(yard, along(14, -side));
    addTyreBarrier(yard, along(32, -side), 4);
    addDentableSkip(yard, along(12, side));
    addBanner(yard, along(32, side));
    addDropZone(yard, 42, side + 0.5f); // Its inner leg well clear of the middle of the deck.
}

void addLakeAndShore(Object& map, const Terrain& land) {
    constexpr Color water = Color::hex(0x2B6F8A);
    addFlatScenery(
        map, "Water",
        madeOf(Stuff::Glazing, water, plane({900, courseLength + 800})).move({0, waterLevel, courseLength / 2}));
    Random random(41);
    for (int i = 0; i < 900; ++i) {
        const Vec2 ground(random.range(-700.f, 700.f), random.range(-500.f, courseLength + 500));
        const Vec3 foot = land.surfaceAt(ground);
        if (foot.y < waterLevel + 1.5f)
            continue;
        addTree(map, {foot, random.range(0.f, 360.f)}, random.value() < 0.6f ? TreeKind::Poplar : TreeKind::Oak,
                random.range(0.9f, 1.3f));
    }
}

} // namespace

void build() {
    constexpr float batchSize = 200; // Metres.
    // A course, run after run: its replay scrubs along a timeline, behind the chase camera.
    GameplaySetting setting{.sunBearing = 160, .fog = Fog{.start = 80, .end = 2000}, .replay = ReplayPanel::Timeline};
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    addDeck(scenery, 0, 60, deckWidth + 10);
    addGantry(scenery, along(48), deckWidth + 12, "DEFORMERS COURSE");
    for (float at = 56; at < 76; at += 5)
        addCone(props, along(at, std::fmod(at, 10.f) < 5 ? -2.f : 2.f));
    addDeck(scenery, 60, gapFrom);
    addDeck(scenery, gapFrom + gapLength, narrowFrom - 10);
    addDeck(scenery, narrowFrom - 10, finishAt - 10, narrowWidth);
    addDeck(scenery, finishAt - 10, courseLength, deckWidth + 10);
    addGap(scenery);
    addNarrowRun(scenery, props);
    game::checkPoint& finish = addFinish(scenery);
    addDeformersYard();

    Terrain land({.extent = {{-3000, -2500}, {3000, 3400}},
                  .detailed = {{-300, -100}, {300, courseLength + 100}},
                  .fineCell = 20,
                  .coarseCell = 80},
                 &landHeight);
    land.addTo(scenery, {}, [](Vec3 point, float slope) {
        return GroundCover{.dirt = rise(waterLevel + 2, waterLevel, point.y), .rock = inverseLerp(25, 35, slope)};
    });
    addLakeAndShore(scenery, land);
    addBoundary(scenery, drivable);
    batchStatic(scenery, batchSize);

    auto& hub = Object::create("Scenario manager").add<game::scenarioManager>();
    hub.useDynamicCollision = true; // Crashes here feel as they do on the other maps.
    auto& wipeOut = Object::create("Wipe-out").add<game::wipeOutScenario>();
    wipeOut.minY = fallHeight;
    wipeOut.tires = addSwingingTyres(scenery);
    hub.scenarioWipeOut = wipeOut;
    auto& truck = Object::create("Truck test").add<game::truckScenario>();
    truck.truck = addTruck();
    hub.scenarioTruck = truck;
    addWeather(addGameplay(setting), {.clouds = 100});
    Object::create("Finish panel binding").add<FinishPanelBinding>().gate = finish;
}

} // namespace content::deformers
