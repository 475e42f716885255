/*
 * Ties enabling and disabling to a place in the view stack, and keeps the stack's own switching of
 * an object apart from everyone else's.
 */
#include "framework/dialogs/ordered_objects.hpp"

#include "engine/core/object.hpp"

namespace qtx {

void OrderedGameObject::OnVisibilityChanged(bool visible) {
    // Without the flag, being hidden by the stack would run onDisable and take the view off it for
    // good.
    naturalChange = false;
    object().setActive(visible);
    naturalChange = true;
    (visible ? OnShown : OnHide).raise();
}

void OrderedGameObject::onEnable() {
    if (naturalChange)
        OrderedViewsManager::AddView(this, order);
}

void OrderedGameObject::onDisable() {
    if (naturalChange)
        OrderedViewsManager::RemoveView(this);
}

void ExternalLinkComponent::onEnable() {
    constexpr int staticOrder = -100;
    OrderedViewsManager::AddView(this, is_static ? staticOrder : OrderedViewsManager::onTop);
}

} // namespace qtx
