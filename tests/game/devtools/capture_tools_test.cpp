/*
 * Takes pictures with a camera that sees only a plain background, then checks the files that are
 * written for their size, colour and name. The fixture starts the graphics, attaches the shot tool
 * to the camera and runs the game's frames before a test saves anything. File names carry the
 * picture size, so the tests find a shot by the size that they expect.
 */
#include "game/devtools/capture_tools.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/image.hpp"
#include "engine/render/camera.hpp"
#include "support/game.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;

class CaptureTools : public testing::Test {
protected:
    CaptureTools() {
        support::startGraphics();
        Object& viewer = Object::create("Store camera");
        Camera& camera = viewer.add<Camera>();
        camera.clear = Camera::Clear::SolidColor;
        camera.background = Color(0.2f, 0.4f, 0.8f);
        shot = viewer.add<mirkShot>();
        shot->name = "garage";
        game.runFrames();
    }

    static std::filesystem::path shotFile(const std::string& size) {
        return Files::dataFolder() / "MirkShot" / ("garage[" + size + "].png");
    }

    support::Game game{{.build = [] {}}};
    Ref<mirkShot> shot;
};

TEST_F(CaptureTools, AShotIsTakenAtTheStoreSizeOrItsDownscaledCustomSize) {
    shot->save();
    const Image picture = *decodeImage(*Files::read(shotFile("1920_1080")));
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    EXPECT_THAT(support::colorAt(picture, 0.5f, 0.5f), support::IsColor(Color(0.2f, 0.4f, 0.8f), 2));
    EXPECT_EQ(support::colorAt(picture, 0.5f, 0.5f).a, 255);

    shot->customResolution = true;
    shot->downscale = true;
    shot->m = 0.5f;
    shot->save();
    EXPECT_TRUE(std::filesystem::exists(shotFile("960_540")));
}

TEST_F(CaptureTools, AllShotsCoverEveryStoreSizeInTurn) {
    shot->customResolution = true;
    shot->downscale = true;
    // Sizes are cut to whole pixels, not rounded: 2732 x 2048 becomes 273 x 204.
    shot->m = 0.1f; // Small pictures, same names.
    shot->makeAllShots();
    EXPECT_EQ(shot->res, screenRes::ipad12_9);
    // Everything in the folder is counted, so it must hold no older pictures, and two sizes that
    // shrank to the same name would count once.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Files::dataFolder() / "MirkShot"))
        ++files;
    EXPECT_EQ(files, 14);
    EXPECT_TRUE(std::filesystem::exists(shotFile("192_108")));
    EXPECT_TRUE(std::filesystem::exists(shotFile("273_204")));
}

} // namespace
} // namespace game
