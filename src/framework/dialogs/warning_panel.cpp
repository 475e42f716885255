/*
 * Builds and drives modal message panels: the static Show calls create a panel and make it
 * current, and chained setters reveal and fill its parts. Closing by button, fade click, countdown
 * or Hide ends in HideMessage, which gives up the place of the current panel at once and destroys
 * the object later, so a new panel can open while the old one animates out. Endless progress is a
 * flag plus a coroutine, so that a covered panel can start it once it becomes visible.
 */
#include "framework/dialogs/warning_panel.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/dialogs/buttons/pointer_click_handler.hpp"
#include "framework/dialogs/screen/endless_rotation.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/scene_flow/do_smooth_instruction.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/coroutine_handler.hpp"

namespace qtx {

using namespace engine;
using Languages::Language;

namespace {

// The standard messages do without the language tables, which may be the very thing that failed to arrive.

bool isRussian() {
    return LocalizationManager::GetLanguage() == Language::Russian;
}

std::string_view waitingText(Language language) {
    using enum Language;
    constexpr std::pair<Language, std::string_view> texts[] = {
        {Arabic, "ارجوك انتظر"},
        {Chinese, "请耐心等待"},
        {French, "S'il vous plaît, attendez"},
        {German, "Warten Sie mal"},
        {Italian, "Attendere prego"},
        {Polish, "Proszę czekać"},
        {Portuguese, "Por favor aguarde"},
        {Russian, "Пожалуйста, подождите"},
        {Spanish, "Por favor espera"},
    };
    for (const auto& [candidate, text] : texts)
        if (candidate == language)
            return text;
    // A language that is not in the table gets English.
    return "Please wait";
}

template <class T>
T& reveal(const Ref<T>& part) {
    // Needs a part that is set, which is why the setters return early on an empty agent, whose
    // references are null.
    part->object().setActive(true);
    return *part;
}

} // namespace

WarningPanel& WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    // With no current panel, the check below has to make a new one instead of handing back the
    // open one.
    agent = nullptr;
    if (!CheckUIAgent(prefab_path, !layer_above_fade)) {
        CheckAgent().is_empty_prefab = true;
        return *agent;
    }
    WarningPanel& shown = *agent;
    if (!layer_above_fade && isOrderedView)
        OrderedViewsManager::AddView(&shown, OrderedViewsManager::onTop);
    shown.play("Show");
    return shown;
}

WarningPanel& WarningPanel::Show(std::string_view message, bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView).SetMessage(message);
}

WarningPanel& WarningPanel::ShowUpdateApplication() {
    WarningPanel& shown = Show(isRussian() ? "Пожалуйста, обновите игру!" : "Please update!", true, false);
    // The false leaves closing to OnAcceptUpdate: on Android the panel stays open behind the
    // market page, elsewhere the click closes it.
    return shown.SetTitle(isRussian() ? "Вышло важное обновление!" : "Update is available!")
        .OnAccept({&shown, &WarningPanel::OnAcceptUpdate}, false);
}

void WarningPanel::OnAcceptUpdate() {
    if (Device::info().platform == Platform::Android)
        Device::openUrl(ConstSettings::GetApplicationMarketURL());
    else
        HideMessage();
}

WarningPanel& WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    // Several failures in a row therefore share one panel, and a panel with another message is not
    // covered by this one.
    if (IsShown())
        return *agent;
    return Show(isRussian() ? "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."
                            : "Oh, something broken. Please try again later.",
                layer_above_fade, isOrderedView);
}

WarningPanel& WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    // externalLink is handed on as isOrderedView, so it has an effect only when layer_above_fade
    // is false.
    return Show(waitingText(LocalizationManager::GetLanguage()), layer_above_fade, externalLink)
        .SetEndlessProgress(true)
        .OnFadeClick({}, true);
}

WarningPanel& WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView).SetImage(Resources::load<Sprite>(noConnectionSprite), true);
}

void WarningPanel::Hide() {
    if (agent)
        agent->HideMessage();
}

WarningPanel& WarningPanel::SetMessage(std::string_view message) {
    if (!is_empty_prefab)
        reveal(warning_text).setText(message);
    return *this;
}

WarningPanel& WarningPanel::SetTitle(std::string_view message) {
    if (!is_empty_prefab)
        reveal(tigle_text).setText(message);
    return *this;
}

WarningPanel& WarningPanel::OnAccept(Delegate<> on_accept, bool close_on_accept) {
    if (is_empty_prefab)
        return *this;
    Event<>& clicked = reveal(accept_button).clicked;
    clicked.add(std::move(on_accept));
    if (close_on_accept)
        clicked.add(this, &WarningPanel::close);
    return *this;
}

WarningPanel& WarningPanel::OnCancel(Delegate<> on_cancel, bool cloase_on_cancel) {
    if (is_empty_prefab)
        return *this;
    Event<>& clicked = reveal(cancel_button).clicked;
    clicked.add(std::move(on_cancel));
    if (cloase_on_cancel) {
        // Removed before it is added, so repeated calls leave a single close. With false, a close
        // from an earlier call stays, unlike in OnFadeClick.
        clicked.remove(this, &WarningPanel::close);
        clicked.add(this, &WarningPanel::close);
    }
    return *this;
}

WarningPanel& WarningPanel::OnFadeClick(Delegate<> on_fade_click, bool close_on_click) {
    // The last call decides whether a click beside the panel closes it, while callbacks from
    // earlier calls stay. No prefab part is touched, so an empty agent needs no check here.
    click_on_fade.remove(this, &WarningPanel::close);
    click_on_fade.add(std::move(on_fade_click));
    if (close_on_click)
        click_on_fade.add(this, &WarningPanel::close);
    return *this;
}

WarningPanel& WarningPanel::SetImage(std::shared_ptr<Sprite> sprite, bool isBlinking) {
    if (is_empty_prefab)
        return *this;
    reveal(image).setSprite(std::move(sprite));
    auto& click = image->object().getOrAdd<PointerClickHandler>().click;
    // Without this, a second SetImage would make one click raise the accept event twice.
    click.removeAll(this);
    // Raises the button's event directly, so the image answers clicks even if the accept button
    // was never revealed.
    click.add(this, [this](const PointerEvent&) { accept_button->clicked.raise(); });
    return isBlinking ? SetEndlessImageBlinking() : *this;
}

WarningPanel& WarningPanel::SetEndlessImageBlinking() {
    constexpr float dimAlpha = 0.25f;
    constexpr float secondsPerPass = 1;
    if (is_empty_prefab)
        return *this;
    const float alpha = image->alpha();
    // A fully opaque image fades from 1 to 0.25, while one that starts at 0.4 goes from 0.4 to 1.
    // Unscaled time keeps it blinking when game time stands still.
    startRoutine(DoSmoothInstruction(alpha, alpha == 1 ? dimAlpha : 1, secondsPerPass, {&*image, &Graphic::setAlpha})
                     .SetUnscaleTime(true)
                     .SetLoop(DoSmoothInstruction::endless, true)
                     .run());
    return *this;
}

WarningPanel& WarningPanel::SetToggle(std::string_view toggle_message, Delegate<bool> on_toggle, bool def_value) {
    if (is_empty_prefab)
        return *this;
    toggle->object().setActive(!toggle_message.empty());
    if (!toggle_message.empty()) {
        toggle_text->setText(toggle_message);
        // Cleared before setOn and refilled after it, so that applying the default value calls
        // neither the old callback nor the new one.
        toggle->changed.clear();
        toggle->setOn(def_value);
        toggle->changed.add(std::move(on_toggle));
    }
    return *this;
}

std::optional<bool> WarningPanel::TryGetToggleValue() const {
    return is_empty_prefab ? std::nullopt : std::optional(toggle->isOn());
}

WarningPanel& WarningPanel::SetEndlessProgress(bool with_rotation) {
    // The null check also covers the empty agent. A second call changes nothing, so with_rotation
    // counts only when the progress starts.
    if (endless_process_enabled || !process_indicator)
        return *this;
    endless_process_enabled = true;
    reveal(process_indicator);
    if (with_rotation)
        process_indicator->object().add<EndlessRotation>();
    // A covered panel starts it when it is uncovered.
    if (object().isActiveInHierarchy())
        startRoutine(sweepIndicator());
    return *this;
}

Routine WarningPanel::sweepIndicator() {
    constexpr float turningZone = 0.01f;
    while (true) {
        // A triangle wave with a period of two seconds: at 0 s the fill is 0, at 0.5 s 0.5, at 1 s
        // 1, and at 1.5 s 0.5 again.
        const float fill = 1 - std::abs(static_cast<float>(std::fmod(Time::unscaled(), 2)) - 1);
        process_indicator->setFillAmount(fill);
        // Mirrored at each end, the arc seems to chase its own tail.
        if (Transform& arc = process_indicator->transform(); fill < turningZone || fill > 1 - turningZone)
            arc.setLocalScale({-arc.localScale().x, 1, 1});
        co_await nextFrame();
    }
}

void WarningPanel::stopEndlessProgress() {
    // Without an endless progress there is nothing to undo, so repeated SetProgress calls just set
    // the fill.
    if (!std::exchange(endless_process_enabled, false))
        return;
    // The rotation and the sweep must both end before the transform is reset, or they could turn
    // or mirror it again.
    if (auto* rotation = process_indicator->object().get<EndlessRotation>())
        rotation->destroyNow();
    stopAllRoutines();
    // Left turned or mirrored, a later progress would start anywhere and might run backwards.
    process_indicator->transform().setLocalEuler(Vec3(0));
    process_indicator->transform().setLocalScale(Vec3(1));
}

WarningPanel& WarningPanel::SetProgress(float percent) {
    if (!is_empty_prefab)
        tryLogged("Warning Panel progress", [&] {
            // A sweep that is still running would overwrite the fixed value on its next frame.
            stopEndlessProgress();
            reveal(process_indicator).setFillAmount(percent);
        });
    return *this;
}

WarningPanel& WarningPanel::HideProgressIndicator() {
    if (process_indicator) {
        stopEndlessProgress();
        process_indicator->object().setActive(false);
    }
    return *this;
}

WarningPanel& WarningPanel::HideMessage() {
    // A button, a fade click and the countdown may all ask to close the same panel; the flag keeps
    // the later requests from scheduling a second destruction.
    if (std::exchange(disposed, true))
        return *this;
    if (is_empty_prefab) {
        destroy();
    } else {
        play("Hide");
        DelayedCallHandler::Invoke(
            this, [this] { object().destroy(); }, closingTime, true, true);
    }
    // An older panel that closes must not take the place of a newer one. Cleared now rather than
    // after closingTime, so IsShown is already false during the closing animation.
    if (agent == this)
        agent = nullptr;
    return *this;
}

WarningPanel& WarningPanel::HideMessage(float delay) {
    // Only stores the time, which onUpdate counts down; a later call replaces it.
    close_delay = delay;
    return *this;
}

void WarningPanel::onUpdate() {
    if (!close_delay)
        return;
    // Tested before the subtraction, so a delay of 0 passes the first update and closes in the
    // next one in which the value has dropped below zero. The value stays negative until
    // destruction, and the repeated calls end at the disposed flag.
    if (*close_delay < 0)
        HideMessage();
    *close_delay -= Time::unscaledDelta();
}

void WarningPanel::OnVisibilityChanged(bool visible) {
    // One that is closing must not come back, and an empty agent's object is the service container.
    if (isDestroyed() || is_empty_prefab || (disposed && visible))
        return;
    const bool wasActive = object().isActive();
    object().setActive(visible);
    if (!visible)
        return;
    // Uncovering makes this panel the current one again, so Hide and ShowWarningTryLater refer to
    // what the player sees. If it was active all along, the opening animation is not replayed.
    agent = this;
    if (wasActive)
        return;
    play("Show");
    if (endless_process_enabled && object().isActiveInHierarchy())
        startRoutine(sweepIndicator());
}

void WarningPanel::play(std::string_view state) {
    // Without an animator the panel appears at once, but HideMessage still waits closingTime
    // before destroying it.
    if (animator && animator->play(state))
        animator->apply();
}

} // namespace qtx
