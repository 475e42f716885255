/*
 * Places cameras, specks and level-of-detail groups in a world and checks coordinate conversion,
 * visibility and the current environment without drawing a picture. The fixture's 200 x 100 screen
 * and 90 degree field of view make the numbers easy to follow: at a depth of d the view reaches d
 * up and down and 2d to each side.
 */
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::IsNear;

class Cameras : public testing::Test {
protected:
    Cameras() {
        Screen::setSize({200, 100});
        camera.fieldOfView = 90;
    }

    // The mesh has no vertices, so only the position counts against the frustum and the distances.
    static MeshRenderer& speckAt(Vec3 position) {
        Object& object = Object::create();
        object.transform().setPosition(position);
        return addMesh(object, std::make_shared<Mesh>(), Material::create());
    }

    support::World world;
    Camera& camera = Object::create().add<Camera>();
};

TEST_F(Cameras, ConvertBetweenWorldViewportAndScreen) {
    // It faces +x, so -z is on its right. Ten metres ahead it sees 40 x 20 m.
    camera.transform().setPose({{0, 1, 0}, fromEuler(0, 90, 0)});
    const Vec3 point(10, 6, -10);
    // The point is 10 m to the right of a possible 20 and 5 m up of a possible 10: 0.5 + 0.5 / 2 =
    // 0.75 both ways. The third value is the depth in metres.
    EXPECT_THAT(camera.worldToViewport(point), IsNear(Vec3(0.75f, 0.75f, 10)));
    EXPECT_THAT(camera.screenToWorld({150, 75, 10}), IsNear(point));
    EXPECT_THAT(camera.screenRay({150, 75}).direction, IsNear(Vec3(2, 1, -2) / 3.f));
    EXPECT_LT(camera.worldToViewport({-3, 0, 0}).z, 0);

    camera.viewport = {{0.5f, 0}, {1, 1}};
    camera.orthographic = true;
    camera.orthographicSize = 20;
    // The viewport is now the right 100 x 100 pixels and shows 20 m each way: x is 100 + 0.75 *
    // 100, and y is 0.625 * 100.
    EXPECT_THAT(camera.worldToScreen(point), IsNear(Vec3(175, 62.5f, 10), 1e-3f));
    // The ray starts on the near plane, so the near clip is taken off the distance.
    EXPECT_THAT(camera.screenRay({175, 62.5f}).pointAt(10 - camera.nearClip), IsNear(point));
}

TEST_F(Cameras, TheMainOneIsTaggedAndRunning) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera.object().tag = Camera::mainTag;
    EXPECT_EQ(Camera::main(), &camera);
    camera.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, SeeOnlyWhatTheFrustumMaskAndCullDistancesAllow) {
    EXPECT_FALSE(speckAt({0, 0, -5}).isVisible());
    // One metre above the view's top edge at this depth.
    EXPECT_FALSE(speckAt({0, 11, 10}).isVisible());
    EXPECT_FALSE(speckAt({0, 0, 1001}).isVisible());

    MeshRenderer& speck = speckAt({19, 0, 10});
    speck.object().setLayer(9);
    EXPECT_TRUE(speck.isVisible());
    // The speck is 10 m deep but about 21.5 m away in a straight line, so 20 hides it and 22 does
    // not: the limit is on distance, not depth.
    camera.layerCullDistances[9] = 20;
    EXPECT_FALSE(speck.isVisible());
    camera.layerCullDistances[9] = 22;
    EXPECT_TRUE(speck.isVisible());
    camera.cullingMask = ~layerMask(9);
    EXPECT_FALSE(speck.isVisible());
}

TEST_F(Cameras, SeeOneLevelOfDetail) {
    MeshRenderer& fine = speckAt({0, 0, 5});
    MeshRenderer& coarse = speckAt({0, 0, 5});
    LodGroup& group = fine.object().add<LodGroup>();
    // Each number is the distance up to which its level shows. From the three places below, the
    // group is 5, 25 and 65 m away.
    group.addLevel(10, {&fine});
    group.addLevel(50, {&coarse});
    const auto seenFrom = [&](float z) {
        camera.transform().setPosition({0, 0, z});
        return std::pair(fine.isVisible(), coarse.isVisible());
    };

    EXPECT_EQ(seenFrom(0), std::pair(true, false));
    EXPECT_EQ(seenFrom(-20), std::pair(false, true));
    EXPECT_EQ(seenFrom(-60), std::pair(false, false));
    // Forced levels count from one, so 2 is the coarse one, even from 5 m.
    group.forcedLevel = 2;
    EXPECT_EQ(seenFrom(0), std::pair(false, true));

    // Measured to the nearest point of a region, which reaches 30 m back towards the camera.
    group.forcedLevel.reset();
    group.region = Bounds{{-1, -1, -30}, {1, 1, 0}};
    // The region spans z from -25 to 5 in the world, so the camera is inside it here and 35 m from
    // it at -60.
    EXPECT_EQ(seenFrom(-20), std::pair(true, false));
    EXPECT_EQ(seenFrom(-60), std::pair(false, true));
}

TEST(Environments, LastAsLongAsTheirObject) {
    support::World world;
    Object& night = Object::create();
    addDaylight(night, Daylight::Night);
    EXPECT_GT(Environment::current().sky.stars, 0);
    night.destroyNow();
    EXPECT_EQ(Environment::current(), Environment());
}

} // namespace
} // namespace engine
