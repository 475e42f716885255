/*
 * Runs the player's car in a game and checks how it looks and how it is put together: brake
 * lights, cabin reflections, framing by the chase views, object layout, plate lettering and door
 * seams. Results are read from the scene's state, except that the seam test takes a picture and
 * compares pixels, for which it starts the graphics. The two lettering tests share a helper that
 * measures the lettering against the plate as it is at that moment, so they hold however the
 * carrying part has moved or bent.
 */
#include "content/cars/car_model.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/crash_yard.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsBetween;
using support::IsNear;

TEST(PlayerCar, ItsBrakeLightsFollowThePedalAndStayDarkWhileItIsParked) {
    support::Game game({.scene = content::gridmap::sceneName});
    game.run(2s);
    const bodyMesh& body = *bodyMesh::instance;
    const carsData& catalogue = *game.context().CarsData;
    // The body must wear the catalogue's very material, or the texture checks below would say
    // nothing about this car.
    ASSERT_THAT(body.renders[body.nMatBody]->materials(), testing::Contains(catalogue.bloomMat));
    EXPECT_EQ(catalogue.bloomMat->mainTexture(), catalogue.clearTexture);
    EXPECT_EQ(body.backlights[0]->color.r, 0);

    InputFeed::key(Key::W, true);
    game.run(3s);
    InputFeed::key(Key::W, false);
    InputFeed::key(Key::S, true);
    game.run(500ms);
    EXPECT_EQ(catalogue.bloomMat->mainTexture(), catalogue.bloomTexture);
    EXPECT_GT(body.backlights[1]->color.r, 0.9f);
}

TEST(PlayerCar, ItsCabinMirrorsNoSkyWhileThePlayerSitsInIt) {
    support::Game game({.scene = content::gridmap::sceneName});
    game.runFrames(3);
    auto& views = *Object::findAny<CameraChangeViewController>();
    const auto& cabin = bodyMesh::instance->transform().parent()->find("interior")->object().require<MeshRenderer>();
    views.ChangeState(CameraState::DriverCamera);
    EXPECT_FALSE(cabin.usesReflections);
    views.ResetCamera();
    EXPECT_TRUE(cabin.usesReflections);
}

TEST(PlayerCar, TheChaseViewsShowAllOfItAndTheFarOneShowsItSmaller) {
    support::Game game({.scene = content::gridmap::sceneName});
    auto& views = *Object::findAny<CameraChangeViewController>();
    // How far from the picture's middle the road under its tail lies, as a share of the way to the lower edge.
    const auto tailInPicture = [&] {
        // Gives the camera time to settle after a change of view.
        game.run(3s);
        const Camera& camera = *Camera::main();
        const Vec3 tail = QVL_CarControllerV3::instance->transform().pointToWorld({0, 0, -2.45f});
        const Vec3 seen = camera.transform().pointToLocal(tail);
        // The tangent of the angle below the view's axis over the tangent of half the field of
        // view: 0 is the middle, 1 the lower edge. At 60 degrees, a point 1 m down and 4 m ahead
        // gives 0.25 / 0.577, or 0.43.
        return -seen.y / seen.z / std::tan(camera.fieldOfView / 2 * degToRad);
    };
    const float atStart = tailInPicture();
    EXPECT_LT(atStart, 0.8f);
    views.ChangeState(CameraState::FarCamera);
    EXPECT_LT(tailInPicture(), atStart);
    views.ResetCamera();
    EXPECT_NEAR(tailInPicture(), atStart, 0.03f);
}

TEST(PlayerCar, IsLaidOutAsTheGameLooksForIt) {
    support::Game game({.scene = content::gridmap::sceneName});
    game.runFrames();
    const QVL_CarControllerV3& car = *QVL_CarControllerV3::instance;
    const bodyMesh& body = *bodyMesh::instance;
    const Transform& parts = *body.transform().parent();
    // Going up from the parts' holder leads through three levels to the car, the chain that the
    // path Chassis/Lamps/Shell/Parts spells out.
    EXPECT_EQ(parts.parent()->parent()->parent()->parent(), &car.transform());
    EXPECT_TRUE(car.transform().child(0).find("collider"));
    // Indices and child order count here: entry 1 must hang beside the hood, and a wheel's second
    // child must be its tyre.
    EXPECT_EQ(car.deformableMeshFilters.at(1)->transform().parent(), parts.find("hood")->parent());
    EXPECT_TRUE(parts.parent()->find("paintMesh"));
    EXPECT_EQ(car.RearRightWheelTransform->child(1).object().name, "Tire");
    EXPECT_TRUE(body.wPhys);
}

/// Where the plate's lettering lies from the middle of the plate's face as the part that carries the plate draws it
/// now: in metres in front of the face, and along it.
Vec2 letteringOnPlate(const Object& carrier) {
    const auto& materials = carrier.require<MeshRenderer>().materials();
    const auto plate = std::ranges::find(materials, "plate", [](const auto& material) { return material->name; });
    if (plate == materials.end())
        throw std::invalid_argument(carrier.name + " carries no plate");
    const Mesh& mesh = *carrier.require<MeshFilter>().mesh();
    // A material's place in the list is also the number of its group of triangles.
    const std::span<const int> corners = mesh.triangles(static_cast<int>(plate - materials.begin()));
    Vec3 middle;
    // A corner shared by two triangles counts twice. On a rectangle cut along its diagonal both
    // doubled corners lie opposite each other, so the mean is still the middle.
    for (const int corner : corners)
        middle += carrier.transform().pointToWorld(mesh.vertices()[corner]) / static_cast<float>(corners.size());
    const Vec3 out = carrier.transform().directionToWorld(mesh.normals()[corners[0]]);
    const Vec3 offset = bodyMesh::instance->text->transform().position() - middle;
    // Splits the offset into its part along the normal and the length of the rest. With the normal
    // along z, an offset of (0.03, 0, 0.004) gives 0.004 in front and 0.03 along.
    return {dot(offset, out), length(offset - out * dot(offset, out))};
}

TEST(PlayerCar, ThePlatesLetteringGoesWithTheBumperThatCarriesThePlate) {
    support::Game game({.scene = content::gridmap::sceneName, .car = 8});
    game.runFrames();
    const Transform& lettering = bodyMesh::instance->text->transform();
    const Vec3 before = lettering.position();
    const auto& parts = CollisionManager::instance->allCloth;
    const SimulateCloth& bumper =
        **std::ranges::find(parts, "backBumper", [](const auto& part) { return part->name(); });
    const Vec2 onPlate = letteringOnPlate(bumper.object());
    EXPECT_THAT(onPlate.x, IsBetween(0.f, 0.005f)) << "just in front of the plate";
    for (const Ref<Transform>& node : bumper.controlPoints)
        node->translate(Axis::forward * 0.2f);
    // The control points were moved by hand, so the redraw is asked for before the lettering is
    // read.
    bumper.nodeController->forceRedraw();
    game.runFrames();
    EXPECT_GT(dot(lettering.position() - before, Axis::forward), 0.1f);
    EXPECT_THAT(letteringOnPlate(bumper.object()), IsNear(onPlate, 0.001f));
}

TEST(PlayerCar, ThePlatesLetteringStaysOnThePlateWhileTheTailIsCrushedUnderIt) {
    support::CrashYard yard;
    const Object& body = yard.part("body").object();
    const Vec2 asNew = letteringOnPlate(body);
    yard.crash(30, 180);
    // Without a real dent the checks below would pass on an untouched tail.
    ASSERT_GT(yard.dent("body"), 0.15f) << "the tail is crushed";
    const Vec2 crushed = letteringOnPlate(body);
    EXPECT_THAT(crushed.x, IsBetween(0.f, 0.01f)) << "in front of the plate, not inside the boot";
    EXPECT_NEAR(crushed.y, asNew.y, 0.005f) << "where it was on the plate";
}

TEST(PlayerCar, ASeamBetweenDoorsDrawsAsAnUnbrokenLineFromTheChaseDistanceAtTheLowestPreset) {
    support::Game game({.scene = content::gridmap::sceneName});
    support::startGraphics();
    Quality::setLevel(0);
    game.run(2s);
    const Transform& car = QVL_CarControllerV3::instance->transform();
    const content::CarModel& model = *content::carModel(0);
    // The seam between the right doors, in the car's space, from above the sill to below the belt.
    std::vector<Vec3> seam;
    const auto& line = model.record->doorLines.at(1);
    // The line's points are (z, y). Stepping 1 cm at a time along each stretch leaves out its end,
    // which the next stretch starts with.
    for (std::size_t i = 1; i < line.size(); ++i)
        for (float along = 0; along < distance(line[i - 1], line[i]); along += 0.01f) {
            const Vec2 at = line[i - 1] + normalized(line[i] - line[i - 1]) * along; // (z, y)
            if (at.y > model.skin.sill(at.x).y + 0.1f && at.y < model.skin.belt(at.x).y - 0.08f)
                seam.push_back({model.skin.halfWidth(at.y, at.x), at.y, at.x});
        }
    ASSERT_GT(seam.size(), 10u);
    // Side on, as far as the chase view keeps the car: a pixel there is wider than the gap.
    Camera& camera = Object::create("Seam camera").add<Camera>();
    camera.depth = 50;
    const Vec3 middle = car.drawnPose().toWorld(seam[seam.size() / 2]);
    camera.transform().setPose({middle + car.directionToWorld({6.5f, 0.4f, 0}), lookRotation(-car.right())});
    const Image picture = support::takePicture();
    // At each point a pixel across the seam is darker than the door's paint a few pixels off.
    int unbroken = 0;
    for (const Vec3 point : seam) {
        // Screen coordinates are scaled to the picture, whose size may differ from the screen's.
        const Vec3 pixel = camera.worldToScreen(car.drawnPose().toWorld(point)) *
                           Vec3(float(picture.width) / Screen::width(), float(picture.height) / Screen::height(), 1);
        const auto brightness = [&](int x) {
            const Color color = picture.at(x, floorToInt(pixel.y)).toColor();
            return color.r + color.g + color.b;
        };
        const int x = floorToInt(pixel.x);
        float darkest = brightness(x);
        // Two pixels either way allow for rounding and for a seam that isn't quite upright.
        for (const int across : {-2, -1, 1, 2})
            darkest = std::min(darkest, brightness(x + across));
        // Counts a point when the darkest of five pixels falls below 80% of the darker sample six
        // pixels to either side. Samples of 1.5 and 1.2 set the limit at 0.96, so a mere step in
        // shade between the doors doesn't pass for a seam.
        unbroken += darkest < 0.8f * std::min(brightness(x - 6), brightness(x + 6));
    }
    support::shootIfAsked("seam_chase_distance");
    // Drawn by its gap alone, it showed at 22 of 57 points.
    EXPECT_GE(unbroken, 0.9f * static_cast<float>(seam.size())) << "points along the seam where it shows";
}

} // namespace
