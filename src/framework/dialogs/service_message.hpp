#pragma once

#include "engine/ui/rect_transform.hpp"
#include "framework/services/agent_object.hpp"

namespace engine {
class Text;
}

namespace qtx {

/// One line of status over the service canvas. If the prefab is missing, it is an empty agent that shows nothing.
class ServiceMessage : public AgentObject<ServiceMessage> {
public:
    static constexpr std::string_view prefab_path = "ServiceMessage";

    engine::Ref<engine::Text> message;

    /// For `duration` game seconds; with 0, until it is hidden.
    static ServiceMessage& Show(std::string_view message, float duration);
    /// After `delay` game seconds; with 0, at once.
    static void Hide(float delay);

    void HideMessage();
    /// Where on the screen it sits.
    ServiceMessage& SetPosition(engine::Anchor anchor);
    ServiceMessage& SetAlligment(engine::Anchor anchor);
    ServiceMessage& SetMessage(std::string_view text);

private:
    /// Replaces a hide that is pending; 0 only cancels it.
    void hideAfter(float delay);

    bool is_empty_prefab = false;
};

} // namespace qtx
