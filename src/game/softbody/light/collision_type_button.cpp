/*
 * Flips the manager's collision choice on each click and colours the image to match; without a
 * manager it does nothing.
 */
#include "game/softbody/light/collision_type_button.hpp"

#include "engine/ui/graphics/graphic.hpp"
#include "game/softbody/collision/collision_manager.hpp"

namespace game {

void btnCollisionType::click() {
    if (!manager)
        return;
    manager->useDeravuCollision = !manager->useDeravuCollision;
    if (img)
        img->setColor(manager->useDeravuCollision ? on : off);
}

} // namespace game
