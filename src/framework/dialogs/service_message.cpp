/*
 * Keeps one status line on screen and reuses it: Show reveals and fills the agent's text, and a
 * delayed call hides it again. Without the prefab the agent is flagged empty, and the setters
 * return it untouched.
 */
#include "framework/dialogs/service_message.hpp"

#include "engine/ui/text/text.hpp"

namespace qtx {

using namespace engine;

ServiceMessage& ServiceMessage::Show(std::string_view message, float duration) {
    if (!CheckUIAgent(prefab_path, false))
        CheckAgent().is_empty_prefab = true;
    if (!agent->is_empty_prefab) {
        agent->object().setActive(true);
        agent->SetMessage(message).hideAfter(duration);
    }
    return *agent;
}

void ServiceMessage::Hide(float delay) {
    if (!agent)
        return;
    agent->hideAfter(delay);
    if (delay <= 0)
        agent->HideMessage();
}

void ServiceMessage::hideAfter(float delay) {
    // Dropped first, so that a message shown at second 2 for 3 seconds is not cut short by the
    // timer of one shown at second 0 for 4.
    cancelCall(&ServiceMessage::HideMessage);
    if (delay > 0)
        callAfter(delay, &ServiceMessage::HideMessage);
}

void ServiceMessage::HideMessage() {
    if (!is_empty_prefab)
        object().setActive(false);
}

ServiceMessage& ServiceMessage::SetPosition(Anchor anchor) {
    if (!is_empty_prefab) {
        RectTransform& rect = object().require<RectTransform>();
        rect.setPivot(toShare(anchor));
        rect.setAnchors(toShare(anchor), toShare(anchor));
    }
    return *this;
}

ServiceMessage& ServiceMessage::SetAlligment(Anchor anchor) {
    if (!is_empty_prefab)
        message->setAlignment(anchor);
    return *this;
}

ServiceMessage& ServiceMessage::SetMessage(std::string_view text) {
    if (!is_empty_prefab)
        message->setText(text);
    return *this;
}

} // namespace qtx
