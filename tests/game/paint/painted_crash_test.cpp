/*
 * Puts two decals and a text on a car in the paint shop, saves, and follows the resulting texture
 * back to the crash yard and through a crash. The layer's pixels are copied before Save and serve
 * as the reference for both later checks, so the steps must run in this order. Pictures are taken
 * on the way when a folder is set for them.
 */
#include "engine/physics/collider.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/paint/body_customization.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/crash_yard.hpp"
#include "support/interface.hpp"
#include "support/paint_shop.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// When pictures are asked for: the screen, and the car seen from the front right quarter, where the stamps are.
void shoot(const std::string& name, bool fromTheSide = false) {
    const auto folder = shotsFolder();
    if (!folder)
        return;
    shootIfAsked(name);
    if (!fromTheSide)
        return;
    const Transform& car = bodyMesh::instance->transform();
    const Vec3 target = car.position() + Vec3(0, 0.3f, 0);
    // The offset is turned by the car's rotation, so the view stays on the same quarter whichever
    // way the car has come to rest, about 5.5 m from the target.
    const Vec3 eye = target + car.rotation() * Vec3(4.2f, 1.4f, 3.2f);
    Object& stand = Object::create("Side camera");
    stand.transform().setPose({eye, lookRotation(target - eye)});
    auto& camera = stand.add<Camera>();
    camera.fieldOfView = 38;
    auto picture = std::make_shared<RenderTexture>(1280, 720, 4);
    camera.target = picture;
    camera.render();
    Files::write(*folder / (name + "_side.png"), encodePng(picture->read())).orThrow();
    // Takes the extra camera out at once, so it is not part of the scene in the frames that
    // follow.
    stand.destroyNow();
}

TEST(PaintedCar, CarriesItsStampsIntoADriveAndDentsWithThem) {
    CrashYard yard;
    Screen::setSize({1280, 720});
    startGraphicsForShots();
    yard.run(0.5s);
    yard.context().SceneLoaderService->LoadSceneAsync(paintManager::sceneName);
    ASSERT_TRUE(yard.reachScene(paintManager::sceneName));
    yard.run(0.5s);
    click("Decals");
    yard.runFrames(2);
    for (const float height : {0.42f, 0.55f}) {
        clickAt(onTheCar(height));
        yard.runFrames(3);
        click("Apply");
        yard.runFrames(2);
        // Opened again for the next turn's stamp, as the click before the loop opened it for the
        // first.
        click("Decals");
        yard.runFrames(2);
    }
    click("Text");
    yard.runFrames(2);
    clickAt(onTheCar(0.5f));
    yard.runFrames(3);
    click("Apply");
    yard.runFrames(2);
    shoot("painted_in_shop");
    const Image layer = Object::findAny<BodyCustomization>()->renderText->image();
    click("Save");
    ASSERT_TRUE(yard.reachScene("Crash yard"));
    yard.run(1s);
    EXPECT_EQ(bodyMesh::instance->bodyMat->getTexture("_Decal")->image(), layer);
    shoot("painted_driven", true);

    yard.crash(56);
    // Without a real dent, the comparison below would prove nothing about a bent body.
    EXPECT_GT(yard.dent(), 0.2f);
    // The stamps lie in the paint's own texture, so they bend with the panels that carry them.
    EXPECT_EQ(bodyMesh::instance->bodyMat->getTexture("_Decal")->image(), layer);
    shoot("painted_crashed", true);
}

} // namespace
} // namespace game
