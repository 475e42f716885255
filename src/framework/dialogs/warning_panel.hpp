#pragma once

#include "engine/ui/pointer_event.hpp"
#include "framework/dialogs/ordered_views_manager.hpp"
#include "framework/services/agent_object.hpp"

#include <optional>

namespace engine {
class Animator;
class Button;
class SpriteImage;
class Text;
class Toggle;
struct Sprite;
} // namespace engine

namespace qtx {

/// A modal message on the service canvas, whose parts appear as they are set:
///
///     WarningPanel::Show("Start again?", false, true).OnAccept(restart, true).OnCancel({}, true);
///
/// A new panel becomes the current one and leaves the older ones open. If the prefab is missing, the panel is an empty
/// agent that shows nothing and ignores its setters.
class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView, public engine::ClickHandler {
public:
    static constexpr std::string_view prefab_path = "WarningPanel";
    static constexpr std::string_view noConnectionSprite = "Nointernet";
    static constexpr float closingTime = 0.5f; ///< Real seconds from `HideMessage` to its destruction.

    // Set by the prefab. From the title on, they start inactive.
    engine::Ref<engine::Animator> animator; ///< Optional, with the states "Show" and "Hide".
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> tigle_text;
    engine::Ref<engine::Text> warning_text;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> toggle_text;
    engine::Ref<engine::SpriteImage> image;
    engine::Ref<engine::SpriteImage> process_indicator;
    engine::Ref<engine::Button> accept_button;
    engine::Ref<engine::Button> cancel_button;

    static bool IsShown() { return static_cast<bool>(agent); }
    /// Only a panel below the fade can be an ordered view.
    static WarningPanel& Show(bool layer_above_fade, bool isOrderedView);
    static WarningPanel& Show(std::string_view message, bool layer_above_fade, bool isOrderedView);
    static WarningPanel& ShowUpdateApplication();
    /// Gives the current panel, unchanged, if there is one.
    static WarningPanel& ShowWarningTryLater(bool layer_above_fade, bool isOrderedView);
    /// A click beside it closes it.
    static WarningPanel& ShowPleaseWait(bool layer_above_fade, bool externalLink);
    static WarningPanel& ShowNoConnection(bool layer_above_fade, bool isOrderedView);
    /// Closes the current panel.
    static void Hide();

    WarningPanel& SetMessage(std::string_view message);
    WarningPanel& SetTitle(std::string_view message);
    // The callbacks add up, and may be empty.
    WarningPanel& OnAccept(engine::Delegate<> on_accept, bool close_on_accept);
    WarningPanel& OnCancel(engine::Delegate<> on_cancel, bool cloase_on_cancel);
    WarningPanel& OnFadeClick(engine::Delegate<> on_fade_click, bool close_on_click);
    /// A click on the image counts as one on the accept button.
    WarningPanel& SetImage(std::shared_ptr<engine::Sprite> sprite, bool isBlinking);
    WarningPanel& SetEndlessImageBlinking();
    /// An empty message hides the toggle. `on_toggle` replaces the one before.
    WarningPanel& SetToggle(std::string_view toggle_message, engine::Delegate<bool> on_toggle, bool def_value);
    /// Nothing on an empty agent.
    std::optional<bool> TryGetToggleValue() const;
    WarningPanel& SetEndlessProgress(bool with_rotation);
    /// 0..1.
    WarningPanel& SetProgress(float percent);
    WarningPanel& HideProgressIndicator();

    /// Only the first call counts.
    WarningPanel& HideMessage();
    /// After so many unscaled seconds.
    WarningPanel& HideMessage(float delay);

    void OnVisibilityChanged(bool visible) override;

private:
    void onUpdate() override;
    void onDestroy() override { OrderedViewsManager::RemoveView(this); }
    void onPointerClick(const engine::PointerEvent&) override { click_on_fade.raise(); }

    void OnAcceptUpdate();
    void close() { HideMessage(); }
    void play(std::string_view state);
    void stopEndlessProgress();
    engine::Routine sweepIndicator();

    engine::Event<> click_on_fade;
    bool is_empty_prefab = false;
    bool endless_process_enabled = false;
    std::optional<float> close_delay; ///< Unscaled seconds left.
    bool disposed = false;
};

} // namespace qtx
