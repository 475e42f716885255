/*
 * Takes a test into the paint shop, picks a colour and finds a pixel where a touch lands on the
 * car's paint. The entry begins at the main menu, and the other two need the shop to be open.
 */
#include "support/paint_shop.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

#include <stdexcept>

namespace support {

using namespace engine;

Vec2 onTheCar(float height, int skip) {
    constexpr float step = 12;          // Pixels between the places tried.
    constexpr float leastFacing = 0.2f; // Of the paint towards the camera, as a cosine.
    const game::DecalPaint& paint = *Object::findAny<game::DecalPaint>();
    const Vec2 screen(Screen::size());
    // Tries places from left to right at one height, between 19 and 66 hundredths of the screen's
    // width.
    for (float x = screen.x * 0.19f; x < screen.x * 0.66f; x += step) {
        const Vec2 pixel{x, screen.y * height};
        const Ray ray = paint.cam->screenRay(pixel);
        const auto hit = paint.combineCollider->raycast(ray, 100);
        // The normal points against the ray where the paint faces the camera, so -0.2 admits up to
        // about 78 degrees of slant. The skip is counted down only at places that pass, so a skip
        // of 2 returns the third.
        if (hit && dot(hit->normal, ray.direction) < -leastFacing && skip-- == 0)
            return pixel;
    }
    throw std::runtime_error("No paint to touch there");
}

bool enterPaintShopFromUtah(Game& game) {
    click("Utah");
    game.runFrames(2);
    click("Tuning");
    if (!game.reachScene(game::paintManager::sceneName))
        return false;
    // The cover of the transition still takes clicks when the scene is reached, so it is given
    // time to clear.
    game.run(Seconds(0.5));
    return true;
}

void pickRedPaint(World& world) {
    click("Colour");
    world.runFrames(2);
    clickAt(screenPoint(findOnScreen("Hue"), {0.5f, 0})); // Red, at the foot of the strip.
    // Lets the hue take effect before a shade of it is picked.
    world.runFrames(2);
    clickAt(screenPoint(findOnScreen("Palette"), {0.9f, 0.9f}));
    world.runFrames(2);
}

} // namespace support
