/*
 * Presses the buttons of the testers' panel in a small yard and checks what they do to the running
 * game: switches, telemetry, pictures written to disk, car-building tools, probes, crash
 * measurements, missions and a tank's belt. Most tests share a fixture that builds the yard with
 * the tester overlay on and the keyboard in control. They open the panel with "Developer tools"
 * first, since its buttons show only then. Missions, the tank and the yard without the overlay
 * need another set-up and make their own game.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/devtools/capture_tools.hpp"
#include "game/devtools/debug_utils.hpp"
#include "game/devtools/geometry_probes.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/extras/authoring_tools.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"
#include "game/vehicles/tank/static_track.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>
#include <tinyexr.h>

namespace {

using namespace engine;
using namespace game;

constexpr Vec3 markerPlace{40, 0, 60};

// Builds a flat yard with the gameplay objects on it. The tester check and the mission marker come
// first, so they are there when the gameplay is added.
void buildYard(bool tester, bool mission = false) {
    if (tester)
        qtx::HiddenInformation::TestHelper::CheckAgent();
    // Two metres thick and centred one below zero, so the ground's surface lies at a height of 0.
    support::addBlock({0, -1, 0}, {2000, 2, 2000});
    if (mission) {
        Object& marker = Object::create("Mission marker");
        marker.transform().setPosition(markerPlace);
        marker.add<missionMarker>()._missionData = std::make_shared<MissionData>(MissionData{.missionIndex = 3});
    }
    content::addGameplay({});
}

// Being a Game itself, the fixture lets its tests call run and runFrames directly.
class DeveloperPanel : public testing::Test, public support::Game {
protected:
    DeveloperPanel() : Game({.build = [] { buildYard(true); }}) {
        // The tests drive by key presses, so the car must listen to the keyboard.
        QVL_Settings::Instance()->controllerType = QVL_Settings::ControllerType::Keyboard;
        // Gives the car a second to come to rest on its wheels before a test begins.
        run(1s);
    }

    CollisionManager& collision() const { return *CollisionManager::instance; }
    Object& wheels() const { return gameplayManager::instance->loadedcar->transform().find("Wheel Models")->object(); }
};

TEST_F(DeveloperPanel, TheTestersPanelSwitchesTheCollisionHidesTheCarAndMirrorsItsInputs) {
    EXPECT_FALSE(support::isTextVisible("Light collision")) << "closed at first";
    support::click("Developer tools");
    support::shootIfAsked("developer_panel");
    EXPECT_TRUE(support::isTextVisible(fmt::format("FixedDeltaTime : {}", Time::stepLength())));

    // Each switch is pressed by its label. The second press of "Light collision" turns it off
    // again, while the one for the GPU is a switch of its own.
    support::click("Light collision");
    EXPECT_TRUE(collision().useDeravuCollision);
    support::click("Light collision on the GPU");
    EXPECT_TRUE(collision().useGPUComputing);
    support::click("Light collision");
    EXPECT_FALSE(collision().useDeravuCollision);

    support::click("Hide wheels");
    EXPECT_FALSE(wheels().isActive());
    support::click("Hide wheels");
    EXPECT_TRUE(wheels().isActive());

    support::click("Mirror inputs");
    InputFeed::key(Key::W, true);
    // The keys have to pass through the car's input before the touch buttons can mirror them,
    // which takes some frames.
    runFrames(3);
    const QVL_MobileButtons& touch = *Object::findAny<QVL_MobileButtons>();
    EXPECT_TRUE(touch.gasButton->testMode) << "lit by the keyboard's throttle";
    EXPECT_FALSE(touch.brakeButton->testMode);
    InputFeed::key(Key::W, false);

    support::click("Frame rate");
    // The counter needs a run of frames before it has a rate to give.
    runFrames(40);
    ASSERT_TRUE(FPSCounter::instance);
    EXPECT_GT(FPSCounter::instance->fps, 0);
}

TEST_F(DeveloperPanel, RainbowNeonLightsTheDarkNeonAndCyclesItsColourUntilSwitchedOff) {
    // A reference to the live light, while the colours below are copies, so a later comparison
    // sees the change.
    const Light& neon = *bodyMesh::instance->neon;
    ASSERT_FALSE(neon.isEnabled()) << "a fresh slot has no neon";
    support::click("Developer tools");
    support::click("Rainbow neon");
    EXPECT_TRUE(neon.isEnabled());
    runFrames(2);
    const Color first = neon.color;
    run(0.5s);
    EXPECT_NE(neon.color, first) << "it cycles";

    support::click("Rainbow neon");
    EXPECT_FALSE(neon.isEnabled()) << "and is dark again, as the slot has it";
    const Color last = neon.color;
    // The same wait that showed the colour cycling now shows that it stands still.
    run(0.5s);
    EXPECT_EQ(neon.color, last);
}

TEST_F(DeveloperPanel, TheWheelTelemetryShowsTheDriveSlipAndLoadOfEachWheel) {
    support::click("Developer tools");
    EXPECT_FALSE(support::isTextVisible("Rear left"));
    support::click("Wheel telemetry");
    ASSERT_TRUE(support::isTextVisible("Rear left"));
    EXPECT_FALSE(support::isTextVisible("Light collision"));
    // A slider's name is the wheel followed by the quantity, such as "Rear left Torque". The value
    // is read afresh at each call.
    const auto bar = [](std::string_view name) { return Object::findByName(name)->require<Slider>().value(); };
    const float standing = bar("Front left Load");
    EXPECT_GT(standing, 0.1f) << "the car stands on it";
    EXPECT_EQ(bar("Rear left Torque"), 0);

    InputFeed::key(Key::W, true);
    run(0.5s);
    support::shootIfAsked("wheel_telemetry");
    const QVL_CarControllerV3& car = *gameplayManager::instance->car;
    // Which axle pulls depends on the car, so the torque is looked for on a wheel that is driven.
    const bool rearDriven = car.RearLeftWheelCollider->canPower;
    EXPECT_GT(bar(rearDriven ? "Rear left Torque" : "Front left Torque"), 0.05f) << "pulling away";
    // The slip of both axles is added up, as a wheel that isn't driven may show none.
    EXPECT_GT(bar("Rear left Forward slip") + bar("Front left Forward slip"), 0);
    InputFeed::key(Key::W, false);

    // With the telemetry open, this button brings the panel back in its place.
    support::click("Developer tools");
    EXPECT_FALSE(support::isTextVisible("Rear left")) << "the panel takes its place";
    EXPECT_TRUE(support::isTextVisible("Light collision"));
}

/// The width and height that a PNG file's header gives.
Vec2i pngSize(const std::filesystem::path& file) {
    const std::string bytes = *Files::read(file);
    // Reads four bytes with the highest first, as PNG stores its numbers: 00 00 07 80 gives 7 *
    // 256 + 128 = 1920. Without the cast to unsigned char, a byte such as 80 could turn negative
    // and spoil the bits above it.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes.at(i));
        return static_cast<int>(value);
    };
    // A PNG starts with 8 bytes of signature, then the header chunk's length and type at 4 bytes
    // each. The width therefore begins at byte 16 and the height at byte 20.
    return {word(16), word(20)};
}

TEST_F(DeveloperPanel, PicturesAreWrittenInTheDataFolderAtTheirSizes) {
    support::click("Developer tools");
    support::click("Store shot");
    EXPECT_EQ(pngSize(Files::dataFolder() / "MirkShot" / "shot[1920_1080].png"), Vec2i(1920, 1080));

    support::click("Slot picture");
    EXPECT_EQ(pngSize(Files::dataFolder() / "SaveImages" / "car0.png"), Vec2i(512, 288));

    support::click("Save wheel texture");
    // The wheel texture is written in the frame after the press, unlike the two pictures above,
    // whose files are read at once.
    runFrames(1);
    const saveTexture& wheelTexture = *Object::findAny<saveTexture>();
    ASSERT_TRUE(wheelTexture.rend);
    // This picture has no fixed size; it takes that of the wheel's own texture.
    const Texture& tread = *wheelTexture.rend->materials().front()->mainTexture();
    EXPECT_EQ(pngSize(Files::dataFolder() / "SaveImages" / "wheel0.png"), Vec2i(tread.width(), tread.height()));
}

/// The x-ray picture of the front axle.
const Transform& frontAxle() {
    // The x-ray picture may be switched off in the normal view, so inactive objects are searched
    // too.
    return Object::findAny<suspensionModel>(Inactive::Include)->transform();
}

TEST_F(DeveloperPanel, TheCarBuildingToolsFitTheSuspensionAndWireTheBodyOfTheCarAsItDrives) {
    QVL_CarControllerV3& car = *gameplayManager::instance->car;
    // With the car turned a quarter, an offset that was wrongly left in world axes would put the
    // axle in the wrong place.
    car.placeAtRest({car.transform().position(), fromEuler(0, 90, 0)});
    run(1s);
    support::click("Developer tools");

    // Turned with the car, between its front wheels.
    const Vec3 built = frontAxle().position();
    support::click("Fit axles");
    const Vec3 wheels = (car.FrontLeftWheelTransform->position() + car.FrontRightWheelTransform->position()) / 2.f;
    // The offset is given in the car's own axes and has to be turned with the car before it is
    // added to a world position.
    const Vec3 offset = car.transform().rotation() * suspensionAutoPos::originOffset(0, true);
    EXPECT_THAT(frontAxle().position(), support::IsNear(wheels + offset, 0.001f));
    EXPECT_LT(distance(frontAxle().position(), built), 0.05f) << "the picture was built where a fit puts it";

    const std::array mounts = car.cornerWheels();
    const Vec3 mount = mounts[3]->transform().localPosition();
    // Held from before the rewiring, so that the check below can tell that the collider still uses
    // this very mesh and not an equal copy.
    const auto hull = Object::findByName("collider")->require<MeshCollider>().mesh();
    support::click("Rewire body");
    runFrames(1);
    EXPECT_EQ(car.name(), "car0");
    EXPECT_THAT(mounts[3]->transform().localPosition(), support::IsNear(mount, 0.001f)) << "marked where it was";
    EXPECT_FALSE(Object::findByName("Wheel mark")) << "the marks are spent";
    EXPECT_EQ(car.object().require<deformationTest>().colliderMesh, hull);
    // The body's visible parts must come out without mesh colliders of their own.
    for (const auto& part : bodyMesh::instance->renders)
        EXPECT_FALSE(part->object().get<MeshCollider>()) << part->name();
    EXPECT_FALSE(bodyMesh::instance->isGarage);

    // Drives off after the rewiring, which shows that the wheels, the body and the engine still
    // work together.
    InputFeed::key(Key::W, true);
    run(1.5s);
    InputFeed::key(Key::W, false);
    EXPECT_GT(car.speed, 10) << "km/h: it still drives";
}

TEST_F(DeveloperPanel, TheTemplateToolsGiveTheCarADeformingWindscreenOneGlassAndAnXrayTank) {
    support::click("Developer tools");
    bodyMesh& body = *bodyMesh::instance;
    // Taken before the press, because afterwards the body's front glass is the copy and this one
    // can't be reached through it.
    Object& rigid = body.frontGlass->object();
    support::click("Copy glass");
    EXPECT_EQ(rigid.name, "glass normal");
    EXPECT_FALSE(rigid.isActive());
    EXPECT_EQ(body.frontGlass->object().name, "glass");
    EXPECT_TRUE(body.frontGlass->object().isActive());
    EXPECT_EQ(body.frontGlass->transform().parent(), body.transform().parent());

    // The parts' glass of the side windows' name, and whether each is the side windows' very material.
    const auto glassShared = [&] {
        // Finds the glass by its material's name but compares the pointers, since two materials of
        // the same name can still be separate objects.
        std::vector<bool> shared;
        for (const MeshRenderer* part : body.transform().parent()->object().getAllInChildren<MeshRenderer>())
            for (const std::shared_ptr<Material>& material : part->materials())
                if (material && material->name == body.glasscheck->name)
                    shared.push_back(material == body.glasscheck);
        return shared;
    };
    // Makes sure that there is something to match; otherwise the check after the press could pass
    // without the tool doing anything.
    ASSERT_THAT(glassShared(), testing::Contains(false)) << "the body's windows have a glass of their own";
    support::click("Match glass");
    EXPECT_THAT(glassShared(), testing::Each(true));

    // Kept as a reference, since the press takes the tank's component off this object and puts it
    // on the new parent.
    Object& tank = Object::findAny<gasTank>()->object();
    support::click("Group tank");
    ASSERT_EQ(tank.parent()->name, "interiorHolder");
    EXPECT_FALSE(tank.get<gasTank>()) << "the tank's own moved to the group";
    EXPECT_EQ(tank.parent()->require<gasTank>().mesh.get(), tank.get<MeshRenderer>());
    interiorHolder::instance->clickShow();
    // Leaves the change to the x-ray view time to finish before the tank's renderer is looked at.
    run(2s);
    EXPECT_TRUE(tank.require<MeshRenderer>().isEnabled()) << "in the x-ray view still";
}

TEST_F(DeveloperPanel, ACubeMapOfWhatIsAllRoundTheCameraIsWrittenAsFloatsInTheData) {
    // The cube map is rendered, so the graphics have to be running before the press.
    support::startGraphics();
    support::click("Developer tools");
    support::click("Cube map");
    const std::filesystem::path file = Files::dataFolder() / "SavedCubemaps" / "cubemap.exr";
    const Result<std::string> bytes = Files::read(file);
    ASSERT_TRUE(bytes) << file;
    float* values = nullptr;
    Vec2i size;
    ASSERT_EQ(LoadEXRFromMemory(&values, &size.x, &size.y, reinterpret_cast<const unsigned char*>(bytes->data()),
                                bytes->size(), nullptr),
              TINYEXR_SUCCESS);
    // The loader's buffer has to be freed by hand. Its floats are copied and it is released before
    // the next assertion, which could leave the test early. There are four floats to a pixel.
    const std::vector<float> pixels(values, values + size.x * size.y * 4);
    std::free(values);
    ASSERT_EQ(size, Vec2i(6 * 256, 256)) << "six faces side by side";
    // Blue in the middle of the face that looks up, which is the sky's; the one that looks down sees the yard.
    const auto middleOf = [&](int face) {
        // Steps to the middle row, then across to the middle of the face. For face 2 that is 128 *
        // 1536 + 2 * 256 + 128 = pixel 197248, times 4 for the index of its first float.
        const std::size_t at = (static_cast<std::size_t>(size.y / 2) * size.x + face * size.y + size.y / 2) * 4;
        return Vec4(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
    };
    const Vec4 up = middleOf(2), down = middleOf(3);
    EXPECT_GT(up.b, up.r);
    EXPECT_EQ(up.a, 1);
    // If the camera had not turned between the faces, up and down would look alike.
    EXPECT_GT(distance(Vec3(up), Vec3(down)), 0.05f);
}

TEST_F(DeveloperPanel, ANameThatWouldLeaveItsFolderWritesNothing) {
    support::startGraphics();
    // Each tool is pressed once first, so that its object exists and can be given other names
    // below.
    support::click("Developer tools");
    support::click("Cube map");
    support::click("Save wheel texture");
    runFrames(1);
    saveCubemap& cubeMap = *Object::findAny<saveCubemap>();
    saveTexture& wheelTexture = *Object::findAny<saveTexture>();
    // Three ways out of a folder: up at once, up from within a subfolder, and a path from the root
    // of the disk.
    for (const std::string name : {"../escaped", "SaveImages/../../escaped", "/tmp/escaped"}) {
        // The errors are announced before the calls that raise them, one for each tool.
        support::expectError(fmt::format("\"{}.exr\" is not a file name to save as", name));
        support::expectError(fmt::format("\"{}.png\" is not a file name to save as", name));
        // The two tools are started differently. The cube map is saved by a direct call, which
        // gives back an empty path when it refuses; the wheel texture waits for its flag and acts
        // in the next frame. The first adds its ending itself, the second has it in the name.
        cubeMap.name = name;
        EXPECT_TRUE(cubeMap.save().empty()) << name;
        wheelTexture.name = name + ".png";
        wheelTexture.go = true;
        runFrames(1);
    }
    // Looks in the places where the names could have led: the temporary folder, beside the data
    // folder and inside it.
    for (const auto& file : {"escaped.exr", "escaped.png", "SaveImages/escaped.png", "SavedCubemaps/escaped.exr"}) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/tmp") / file)) << file;
        EXPECT_FALSE(std::filesystem::exists(Files::dataFolder().parent_path() / file)) << file;
        EXPECT_FALSE(std::filesystem::exists(Files::dataFolder() / file)) << file;
    }
}

/// A convex slab of a mesh across the way, 3 m thick and 4 m high, whose middle stands on `foot`.
MeshCollider& addMeshSlab(Vec3 foot) {
    const auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> corners;
    // The nesting gives corner numbers of 4 for the far x, 2 for the upper y and 1 for the far z,
    // added up. Corner 5 is thus (3, 0, 1.5). The triangles below rely on this order.
    for (const float x : {-3.f, 3.f})
        for (const float y : {0.f, 4.f})
            for (const float z : {-1.5f, 1.5f})
                corners.push_back({x, y, z});
    mesh->setVertices(corners);
    // Two triangles for each of the six sides, wound so that they face outwards.
    mesh->setTriangles(
        {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    Object& slab = Object::create("Slab");
    // The corners start at a height of 0, so the slab's origin is the middle of its underside.
    slab.transform().setPosition(foot);
    return slab.add<MeshCollider>(mesh, true);
}

TEST_F(DeveloperPanel, AProbeBeforeTheCarFindsItselfInsideAMeshAndTheSurfaceNearest) {
    QVL_CarControllerV3& car = *gameplayManager::instance->car;
    const Vec3 ahead = car.transform().forward();
    // The probe comes 5 m ahead of the car: 0.7 m past the slab's near face, 2.3 m short of its far one.
    const Vec3 middle = car.transform().position() + ahead * 5.8f;
    const MeshCollider& slab = addMeshSlab({middle.x, 0, middle.z});
    // Half the slab's thickness before its middle. The slab isn't turned, so this holds while the
    // car faces along the z axis, the way that the slab is 3 m thick.
    const float nearFace = dot(middle, ahead) - 1.5f; // Along the car's way.
    runFrames(2);
    support::click("Developer tools");
    support::click("Probes");
    // The probe needs frames to be placed and to test against the new slab before its results are
    // read.
    runFrames(2);
    Object& probe = *Object::findByName("Geometry probe");
    const auto& sides = probe.require<raySideTest>();
    const auto& closest = probe.require<checkClosestTest>();
    EXPECT_EQ(sides.col1.get(), &slab);
    EXPECT_EQ(closest.col.get(), &slab) << "the solid thing that it is in";
    EXPECT_FALSE(sides.inside) << "a car that stands still gives the rays no line";
    EXPECT_TRUE(closest.inside);
    EXPECT_THAT(closest.normal, support::IsNear(-ahead, 0.02f)) << "the near face, which looks back at the car";
    EXPECT_NEAR(dot(closest.pos, ahead), nearFace, 0.02f);

    // Once it is out at the surface the rays, which stop short of it, no longer find it inside.
    car.rigid->setVelocity(ahead * 2.f);
    runFrames(1);
    // The two parts add up to the whole only if the middle point lies on the straight line between
    // the others.
    EXPECT_NEAR(distance(sides.p1, sides.p3) + distance(sides.p3, sides.p2), distance(sides.p1, sides.p2), 0.01f)
        << "it lay between two points of the surface";
    // A point on the surface is its own closest point.
    EXPECT_THAT(slab.closestPoint(sides.p1), support::IsNear(sides.p1, 0.01f)) << "on the slab";
    EXPECT_THAT(probe.transform().position(), support::IsNear(sides.p1, 0.001f)) << "moved out to the one behind";
    EXPECT_LT(dot(sides.p1, ahead), dot(sides.p2, ahead));
}

TEST_F(DeveloperPanel, BodyOffsetsTellHowFarACrashHasBentTheBody) {
    support::startGraphicsForShots();
    QVL_CarControllerV3& car = *gameplayManager::instance->car;
    const Vec3 ahead = car.transform().forward();
    // The wall's near face is 7.25 m ahead of the car's origin. At 14 m/s the car meets it in
    // about half a second, well within the 1.5 s that it is given.
    support::addBlock(car.transform().position() + ahead * 8.f + Vec3(0, 1, 0), {8, 2, 1.5f});
    support::click("Developer tools");
    // The same button does two things: the first press keeps the body's shape, and the next one
    // measures how far each vertex has moved since.
    support::click("Body offsets");
    runFrames(1);
    const saveCloakLocal& offsets = *Object::findAny<saveCloakLocal>();
    ASSERT_FALSE(offsets.originalVertices.empty());
    EXPECT_TRUE(support::isTextVisible("Shape kept: crash, then press again"));

    car.rigid->setVelocity(ahead * 14.f);
    run(1.5s);
    support::click("Body offsets");
    runFrames(1);
    ASSERT_EQ(offsets.differenceVertices.size(), offsets.originalVertices.size());
    // Works out the panel's figures again from the raw offsets. A vertex counts as moved from one
    // millimetre on, and the comparison adds 1 or 0 to the count.
    float furthest = 0;
    int moved = 0;
    for (const Vec3 offset : offsets.differenceVertices) {
        furthest = std::max(furthest, length(offset));
        moved += length(offset) >= 0.001f;
    }
    EXPECT_GT(furthest, 0.05f) << "the nose is dented";
    EXPECT_GT(moved, 0);
    // The text is compared as the tester sees it, in centimetres: a furthest offset of 0.123 m
    // reads as 12.3 cm.
    runFrames(1);
    // The panel tells the tester what the press found.
    EXPECT_TRUE(support::isTextVisible(fmt::format("{} of {} vertices moved, at most {:.1f} cm", moved,
                                                   offsets.differenceVertices.size(), furthest * 100)))
        << testing::PrintToString(support::visibleTexts());
    support::shootIfAsked("developer_panel_body_offsets");
}

TEST(DeveloperPanelMissions, OnAMapWithAMissionTheCarGoesToItsMarker) {
    support::Game game({.build = [] { buildYard(true, true); }});
    game.run(1s);
    // The button shows only once the panel is open.
    EXPECT_FALSE(support::isTextVisible("Go there"));
    support::click("Developer tools");
    EXPECT_TRUE(support::isTextVisible("3")) << "the marker's mission";
    support::click("Go there");
    // Checked without running a frame after the press, so the car has not yet begun to fall.
    EXPECT_THAT(gameplayManager::instance->car->transform().position(),
                support::IsNear(markerPlace + Vec3(0, 2, 0), 0.05f))
        << "two metres above it";
}

/// The loose links of a broken belt: copies of its pieces at the scene's root.
std::vector<Object*> looseLinks() {
    // A piece still in the belt has a parent, so the test for none leaves just the links that have
    // come off. The list is made anew at each call, because the links vanish later.
    std::vector<Object*> links;
    for (Rigidbody* body : Object::findAll<Rigidbody>())
        if (body->object().name.starts_with("TrackBelt_L") && !body->object().parent())
            links.push_back(&body->object());
    return links;
}

TEST(DeveloperPanelTank, TheTanksLeftBeltBreaksOffAsAChainOfLinksThatFallsAndGoesAndIsMended) {
    // Car 78 is the tank, the one here with belts to break.
    support::Game game({.build = [] { buildYard(true); }, .car = 78});
    support::startGraphicsForShots();
    game.run(1s);
    Object& car = support::playerCar().object();
    const auto pieces = car.getAllInChildren<Static_Track_Piece_CS>();
    // The count covers one side, while the list of pieces holds both belts.
    const int perSide = pieces.front()->Pieces_Count;
    support::click("Developer tools");
    support::click("Break track");
    game.runFrames();

    const auto links = looseLinks();
    ASSERT_EQ(std::ssize(links), perSide);
    for (const Object* link : links) {
        EXPECT_FALSE(link->get<Static_Track_Piece_CS>()) << "a link is out of the belt";
        EXPECT_TRUE(link->get<MeshRenderer>()->isEnabled());
        EXPECT_TRUE(link->transform().find("Reinforce"));
    }
    // A chain has one joint fewer than it has links: four links would need three.
    EXPECT_EQ(std::ranges::count_if(links, [](const Object* link) { return link->get<HingeJoint>(); }), perSide - 1)
        << "each holds the next, but the last";
    // The left belt's own pieces are hidden while the loose copies lie about, and the right belt
    // stays in view.
    for (const Static_Track_Piece_CS* piece : pieces)
        EXPECT_EQ(piece->object().require<MeshRenderer>().isEnabled(), !piece->Is_Left) << piece->object().name;

    // Closes the panel for the picture; the same button opens it again before the belt is mended.
    support::click("Developer tools");
    game.run(8s);
    const Transform& hull = car.transform();
    support::shootIfAsked("broken_track", hull.pointToWorld({-6, 1.5f, 4}), hull.position());
    for (const Object* link : looseLinks()) {
        // Its sphere, a pitch in radius, holds it that high.
        EXPECT_NEAR(link->transform().position().y, pieces.front()->Half_Length * 2, 0.05f) << link->name;
        // Settled means slower than 1 m/s, so a slight tremble in the chain is allowed.
        EXPECT_LT(length(link->require<Rigidbody>().velocity()), 1) << "settled, " << link->name;
    }
    // Together with the 8 s above this makes 21 s, just past the 20 s that the links last.
    game.run(13s);
    EXPECT_TRUE(looseLinks().empty()) << "gone after 20 s";

    support::click("Developer tools");
    // Pressed a second time, the button mends the belt, and the pieces of both sides must show
    // again.
    support::click("Break track");
    for (const Static_Track_Piece_CS* piece : pieces)
        EXPECT_TRUE(piece->object().require<MeshRenderer>().isEnabled());
}

TEST(DeveloperPanelHidden, WithoutTheTesterOverlayThereIsNoDevButton) {
    // The same yard, but without the tester check that brings up the overlay.
    support::Game game({.build = [] { buildYard(false); }});
    game.run(0.5s);
    // The search throws when nothing on the screen has the name, so the exception proves that the
    // button is absent.
    EXPECT_THROW(support::findOnScreen("Developer tools"), std::exception);
}

} // namespace
