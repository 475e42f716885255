/*
 * Puts the game's own car in a yard of deformable props and checks that they change shape under
 * load. The build function lays out the scene and the spawn point, and the fixture loads it and
 * lets a second pass. Tests then drive the car, drop the skip or run the banner's wave, and
 * measure how far control points or vertices have moved from their recorded rest shape.
 */
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/deformers.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/damage/deformers/deform.hpp"
#include "game/damage/deformers/deform_ground.hpp"
#include "game/damage/deformers/deform_tire.hpp"
#include "game/damage/deformers/small_deformers.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/game.hpp"
#include "support/picture.hpp"

namespace content {
namespace {

using namespace engine;

// The start, the drift and the barrier share x = 0, so a car sent straight forward meets the
// drift's middle after 14 m and the barrier after 28 m.
constexpr Vec3 start{0, 0.15f, -6};
constexpr Place driftPlace{{0, 0, 8}};
constexpr Place barrierPlace{{0, 0, 22}};
constexpr Place skipPlace{{9, 0, 8}};
constexpr Place bannerPlace{{-8, 0, 8}};

void buildYard() {
    Object& map = Object::create("Scenery");
    Object& ground = addFlatScenery(map, "Ground", plane({300, 300}).slot(Stuff::Asphalt));
    addSolidBlock(ground, {300, 2, 300}, {0, -2, 0});
    addSandDrift(map, driftPlace);
    addTyreBarrier(map, barrierPlace, 4);
    addDentableSkip(map, skipPlace);
    addBanner(map, bannerPlace);
    game::gameplayManager& hub = addGameplay({.sunBearing = 200});
    hub._useCustomSpawnPoint = true;
    hub._customSpawnPoint = Object::create("Start").transform();
    hub._customSpawnPoint->setPosition(start);
}

/// The real game and car 0 in a yard of things that dent: a sand drift ahead, a tyre barrier beyond it, a skip to the
/// right and a banner to the left.
class DeformersYard : public support::Game {
public:
    DeformersYard() : Game({.build = &buildYard, .car = 0}) { run(1s); }

    Rigidbody& car() const { return *game::deformationTest::instance->rigid; }
    // Throws instead of returning null, so a test can bind the result to a reference and a missing
    // prop fails that test with a message.
    template <class T>
    T& find() const {
        T* found = Object::findAny<T>();
        if (!found)
            throw std::logic_error("The yard has lost a deformer");
        return *found;
    }

    void drive(float kmh) {
        const Vec3 velocity = Axis::forward * (kmh / 3.6f);
        for (Rigidbody* part : car().object().getAllInChildren<Rigidbody>())
            part->setVelocity(velocity);
        // Matches the wheels' spin to the road speed, so the tyres start by rolling and not by
        // skidding: 25 km/h is 6.94 m/s, which on a 0.3 m radius is 23.1 rad/s, or about 221 rpm.
        for (Wheel* wheel : car().object().getAllInChildren<Wheel>())
            wheel->setRpm(velocity.z / wheel->radius * 30 / pi);
    }

    static void shoot(const std::string& name, Vec3 eye, Vec3 target) { support::shootIfAsked(name, eye, target); }
};

// Counts from 0, so nodes pushed above their rest height are ignored and the result is never
// negative. A node that went from 0.5 m to 0.3 m is a drop of 0.2 m.
float lowestDrop(const game::DeformGround& patch) {
    float deepest = 0;
    for (int i = 0; i < patch.nodeCount(); ++i)
        deepest = std::max(deepest, patch.initVertices[i].y - patch.controlPoints[i]->localPosition().y);
    return deepest;
}

TEST(DeformersYard, TheCarPloughsATrenchThroughTheDriftThatStays) {
    DeformersYard yard;
    game::DeformGround& drift = yard.find<game::DeformGround>();
    yard.shoot("drift_before", {5, 2.5f, 1}, driftPlace.position);
    EXPECT_FALSE(drift.playerInside);
    EXPECT_EQ(lowestDrop(drift), 0);

    yard.drive(25);
    ASSERT_TRUE(yard.runUntil([&] { return yard.car().transform().position().z > driftPlace.position.z + 5; }, 5s));
    // Stops the car's body just past z = 13, short of the barrier at 22; the next two seconds let
    // the sand settle before it is measured.
    yard.car().setVelocity({});
    yard.run(2s);
    EXPECT_GT(lowestDrop(drift), 0.15f);
    // The middle of the drift, where the car went, lies lower than its flanks.
    const auto heightAt = [&](int slot) { return drift.controlPoints[drift.nodeOfSlot(slot)]->localPosition().y; };
    // With 13 slots to a row, slot 84 is the middle of its row and slot 81 lies three columns to
    // the side, out of the car's path.
    EXPECT_LT(heightAt(6 * 13 + 6), heightAt(6 * 13 + 3));
    const float trench = lowestDrop(drift);
    yard.run(2s);
    EXPECT_NEAR(lowestDrop(drift), trench, 0.02f) << "sand keeps its shape";
    yard.shoot("drift_after", {5, 2.5f, 1}, driftPlace.position);
    yard.shoot("drift_above", driftPlace.position + Vec3(0.5f, 9, -3), driftPlace.position);
    yard.shoot("drift_trench", driftPlace.position + Vec3(1.2f, 1.1f, -5.5f), driftPlace.position + Vec3(0, 0, 1));
}

TEST(DeformersYard, TheSkipDentsWhereItLandsAndTheTyresGiveWayToTheCar) {
    DeformersYard yard;
    game::Deform& skip = yard.find<game::Deform>();
    const Vec3 plinthTop = skipPlace.position + Vec3(0, 0.5f, 0);
    yard.shoot("skip_before", plinthTop + Vec3(-3, 1.5f, -3.5f), plinthTop + Vec3(0, 0.5f, 0));
    // Dropped on a corner from 6 m, it lands at about 11 m/s.
    skip.transform().setPose({plinthTop + Vec3(0, 6, 0), fromEuler(25, 10, 30)});
    skip.rigid->setVelocity({});
    yard.run(2.5s);
    // Both sides of the comparison are in the skip's own space, so its fall and tumble add
    // nothing: what is left is pure denting.
    float deepest = 0;
    for (int i = 0; i < std::ssize(skip.controlPoints); ++i)
        deepest = std::max(deepest, distance(skip.controlPoints[i]->localPosition(), skip.controlPointsOriginal[i]));
    EXPECT_GT(deepest, 0.05f);
    float bent = 0;
    for (int v = 0; v < std::ssize(skip.originalVertices); ++v)
        bent = std::max(bent, distance(skip.mesh->vertices()[v], skip.originalVertices[v]));
    EXPECT_GT(bent, 0.04f) << "the mesh follows its points";
    yard.shoot("skip_after", skip.transform().position() + Vec3(-3, 1.5f, -3.5f), skip.transform().position());

    // Resting on the ground and on one another, no tyre gives.
    const auto squashedTyres = [] {
        // Counts tyres and not points: the first point more than 2 cm from its rest place settles
        // the matter for that tyre, and the inner loop ends.
        int count = 0;
        for (game::DeformTire* tyre : Object::findAll<game::DeformTire>())
            for (int k = 0; k < std::ssize(tyre->controlPoints); ++k)
                if (distance(tyre->controlPoints[k]->localPosition(), tyre->controlPointsOriginal[k]) > 0.02f) {
                    ++count;
                    break;
                }
        return count;
    };
    EXPECT_EQ(squashedTyres(), 0);

    // The car at the tyre barrier, through the drift.
    yard.drive(40);
    ASSERT_TRUE(yard.runUntil([&] { return squashedTyres() > 0; }, 5s));
    // The car must be within 4 m of the barrier or past it, which rules out a tyre that gave way
    // by itself while the car was still far off.
    EXPECT_GT(yard.car().transform().position().z, barrierPlace.position.z - 4);
    Vec3 squashedAt = barrierPlace.position;
    for (game::DeformTire* tyre : Object::findAll<game::DeformTire>())
        for (int k = 0; k < std::ssize(tyre->controlPoints); ++k)
            if (distance(tyre->controlPoints[k]->localPosition(), tyre->controlPointsOriginal[k]) > 0.02f)
                squashedAt = tyre->transform().position();
    yard.shoot("tyres_hit", squashedAt + Vec3(1.6f, 1.4f, 0.3f), squashedAt);
}

TEST(DeformersYard, TheBannerRipplesWhenItsWaveRuns) {
    DeformersYard yard;
    game::softDeform& banner = yard.find<game::softDeform>();
    // A copy, because the wave writes into the mesh's own vertices and a reference would compare
    // the rippled shape with itself.
    const std::vector<Vec3> flat = banner.mesh()->vertices();
    banner.assign(flat, flat);
    banner.SineWave(1);
    float furthest = 0;
    for (int v = 0; v < std::ssize(flat); ++v)
        furthest = std::max(furthest, distance(banner.mesh()->vertices()[v], flat[v]));
    EXPECT_GT(furthest, 0.15f);
    yard.runFrames(1);
    yard.shoot("banner", bannerPlace.position + Vec3(3, 2.5f, -6), bannerPlace.position + Vec3(0, 2.5f, 0));
    EXPECT_EQ(Object::findAny<game::softMeshChecker>()->meshes.size(), 2u) << "its two poles";
}

} // namespace
} // namespace content
