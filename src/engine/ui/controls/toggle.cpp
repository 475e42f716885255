/*
 * Switches toggles on and off, and keeps a group's members exclusive. Requests pass through `set`,
 * which drops those that change nothing or would empty a group that needs one on; `force` then
 * stores the state, updates the checkmark and raises the events. Switching others off calls
 * `force` directly, past that check.
 */
#include "engine/ui/controls/toggle.hpp"

namespace engine {

Toggle* ToggleGroup::current() const {
    const auto found =
        std::ranges::find_if(toggles_, [](const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); });
    return found == toggles_.end() ? nullptr : found->get();
}

void ToggleGroup::switchAllOff() {
    if (Toggle* toggle = current())
        toggle->force(false, true);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_)
        std::erase(group_->toggles_, this);
    group_ = group;
    if (!group)
        return;
    std::erase(group->toggles_, nullptr);
    group->toggles_.push_back(this);
    if (on_)
        switchOthersOff(true);
}

void Toggle::onEnable() {
    Control::onEnable();
    showCheckmark(0);
}

void Toggle::onStart() {
    Control::onStart();
    showCheckmark(0);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable())
        setOn(!on_);
}

void Toggle::set(bool on, bool notify) {
    const bool mustStayOn = !on && group_ && group_->isEnabled() && !group_->allowsNone;
    if (on != on_ && !mustStayOn)
        force(on, notify);
}

void Toggle::force(bool on, bool notify) {
    // Stored before the others go off, so their listeners already find this one on.
    on_ = on;
    if (on)
        switchOthersOff(notify);
    showCheckmark(tints.fadeTime);
    shown.raise(on);
    if (notify)
        changed.raise(on);
}

void Toggle::switchOthersOff(bool notify) {
    if (!group_ || !group_->isEnabled())
        return;
    // Walks a copy, because a listener may call setGroup and alter the list.
    for (const Ref<Toggle>& other : std::vector(group_->toggles_))
        if (other && other != this && other->on_)
            other->force(false, notify);
}

void Toggle::showCheckmark(float fadeTime) {
    if (checkmark)
        checkmark->fadeTint(Color::white.withAlpha(on_ ? 1 : 0), fadeTime);
}

} // namespace engine
