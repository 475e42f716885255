/*
 * Flips the siren's nowPlay on each click and tints the picture to match; at start the button
 * stays active only if a siren is set.
 */
#include "game/hud/siren_button.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/sound/siren_flares.hpp"

namespace game {

using namespace engine;

void sirenButton::onStart() {
    object().setActive(static_cast<bool>(siren));
}

void sirenButton::click() {
    if (!siren)
        return;
    siren->nowPlay = !siren->nowPlay;
    if (sirenImg)
        sirenImg->setColor(siren->nowPlay ? colorOn : colorOff);
}

void sirenButton::hide() {
    object().setActive(false);
    if (sirenImg)
        sirenImg->setColor(colorOff);
}

} // namespace game
