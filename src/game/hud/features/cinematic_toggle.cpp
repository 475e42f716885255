#include "game/hud/features/cinematic_toggle.hpp"

#include "engine/core/resources.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/gameplay_ui_holder.hpp"

namespace game {

using namespace engine;

void carCinematicEnable::click() {
    on = !on;
    for (const Ref<Object>& label : onoffText)
        if (label)
            label->setActive(false);
    if (const Ref<Object>& shown = onoffText[on ? 0 : 1])
        shown->setActive(true);
    if (GameplayUiHolder::Instance)
        Resources::prefab(on ? onMessagePath : offMessagePath).instantiate(GameplayUiHolder::Instance->MsgParent.get());
    // The car of the moment: the one there was at the start may have been changed since.
    if (deformationTest::instance)
        deformationTest::instance->cinematicDeform = on;
}

} // namespace game
