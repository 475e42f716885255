/*
 * Builds the warning panel and the service message that the framework's dialog classes expect, and
 * draws the sign for a lost connection. registerServicePanels hands the builders to Resources
 * under the paths that those classes name, so it has to run before anything is loaded from them.
 * The warning starts with its optional parts hidden, and WarningFit adapts the card to whichever
 * of them are shown.
 */
#include "content/screens/service_panels.hpp"

#include "content/screens/widget_parts.hpp"
#include "content/textures/painter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/resources.hpp"
#include "framework/dialogs/buttons/pointer_click_handler.hpp"
#include "framework/dialogs/service_message.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/localization/ui/localized_texts.hpp"
#include "framework/services/const_settings.hpp"

namespace content {
namespace {

using namespace engine;
using qtx::WarningPanel;

/// Narrows the warning to a square round its picture or indicator while it has no words, and takes the row of buttons
/// out of it while that is empty.
class WarningFit final : public Component {
public:
    static constexpr float fullWidth = 552;
    static constexpr float bareWidth = 200;

    Ref<WarningPanel> warning;
    Ref<Object> buttons;

private:
    // The check runs late in the frame, so that it sees the parts as they were left by that
    // frame's updates.
    void onLateUpdate() override {
        // This has to read each part's own switch and not whether its parents are active too. The
        // row of buttons is switched off below, and buttons judged through their row could never
        // bring it back.
        const auto isShown = [](const auto&... parts) { return (parts->object().isActive() || ...); };
        const bool hasButtons = isShown(warning->accept_button, warning->cancel_button);
        // A button or the toggle counts as words and asks for the full width. The picture and the
        // indicator are left out, since they fit the narrow card.
        const bool hasWords = hasButtons || isShown(warning->tigle_text, warning->warning_text, warning->toggle);
        buttons->setActive(hasButtons);
        // The width is set only when it differs, so the layout is not disturbed in every frame.
        if (const float width = hasWords ? fullWidth : bareWidth; warning->panel->size().x != width)
            Box(*warning->panel).width(width);
    }
};

Image noConnectionImage() {
    constexpr Vec2 source(128, 52);
    constexpr float stroke = 22;
    const Outline slash{{52, 222}, {208, 44}};
    // The distance to the endless line through the slash: the offset from one end, measured along
    // the line's normal.
    const auto fromSlash = [&](Vec2 point) {
        const Vec2 along = normalize(slash[1] - slash[0]);
        return std::abs(dot(point - slash[0], Vec2(-along.y, along.x)));
    };
    const auto fromWaves = [&](Vec2 point) {
        // Taking the absolute value of x folds the left half onto the right, so one side's sums
        // draw both.
        const Vec2 offset(std::abs(point.x - source.x), point.y - source.y);
        // Within 45 degrees of straight up, the nearest point of an arc lies in the point's own
        // direction. Elsewhere it is the arc's end on the diagonal, which gives the arcs round
        // ends. A point exactly on the source also takes the diagonal, so a zero vector is never
        // normalised.
        const Vec2 nearest = offset.x < offset.y ? normalize(offset) : normalize(Vec2(1));
        // This starts with the dot at the source: a quarter of the stroke here and half of it at
        // the end give a radius of 16.5.
        float least = length(offset) - stroke / 4;
        for (const float radius : {52.f, 102.f, 152.f})
            least = std::min(least, distance(offset, nearest * radius));
        // Negative means inside. A point 60 above the source is 8 from the arc of radius 52, and 8
        // - 11 = -3, so it is painted.
        return least - stroke / 2;
    };

    Painter sign(256, 256, Theme::text.withAlpha(0));
    // The larger of two distances keeps only what lies inside both shapes: in the waves, and more
    // than 22 from the slash's middle line. The slash reaches 11 to each side, so a clear band of
    // 11 is left along it.
    sign.shape({Vec2(0), Vec2(256)}, Theme::text,
               [&](Vec2 point) { return std::max(fromWaves(point), stroke - fromSlash(point)); });
    return sign.line(slash, stroke, Theme::danger).image;
}

Animator& addPopAnimation(Object& root, Transform& card) {
    constexpr float showTime = 0.22f;
    constexpr float hideTime = 0.16f;
    // The closing animation must not last longer than the time the panel allows for closing, or
    // its end would not be seen.
    static_assert(hideTime <= WarningPanel::closingTime);
    CanvasGroup& group = root.add<CanvasGroup>();
    // The group on the root fades the cover and the card together, while the scale moves the card
    // alone. Clicks are blocked by the panel while it shows and let through as soon as it starts
    // to hide.
    const auto pose = [&group, &card](float presence, float scale, bool takesClicks) {
        group.setAlpha(presence);
        group.blocksPointers = takesClicks;
        // A scale value of 0 means 0.85 of full size. The opening curve goes above 1, and the
        // unclamped lerp keeps that overshoot.
        card.setLocalScale(Vec3(lerpUnclamped(0.85f, 1.f, scale)));
    };

    Animator& animator = root.add<Animator>();
    animator.unscaledTime = true;
    animator.states = {
        {.name = "Show", .length = showTime, .pose = [pose](float t) { pose(t, eased(Ease::OutBack, t), true); }},
        {.name = "Hide", .length = hideTime, .pose = [pose](float t) { pose(1 - t, 1 - t, false); }},
    };
    return animator;
}

/// A warning may come before the first language table has.
Widget<Button> translated(Widget<Button> button, const char* key) {
    // The caption keeps the plain word that the button was made with until the component finds a
    // text for the key.
    button.caption().add<qtx::LocalizedTextMeshPro>(key);
    return button;
}

void buildWarningPanel(Object& root) {
    const Box cover = becoming(root).box().fill();
    cover.backdrop();
    const Box card =
        cover.panel().at(Anchor::Center).width(WarningFit::fullWidth).padding(Theme::margin + Theme::small);
    // Or a click on the card would count as one beside it.
    card.add<qtx::PointerClickHandler>();

    WarningPanel& warning = root.add<WarningPanel>();
    warning.panel = card;
    warning.tigle_text = card.heading("").named("Title").align(Anchor::Center).hidden();
    warning.tigle_text->setFontSize(28);
    warning.image = card.image(nullptr).size(136, 136).hidden();
    warning.image->setKeepsAspect(true);
    warning.image->takesPointers = true;
    warning.process_indicator = card.image(ringSprite(0.2f), Theme::accent).named("Indicator").size(72, 72).hidden();
    warning.process_indicator->setRadialFill();
    warning.warning_text = card.label("").named("Message").align(Anchor::Center).hidden();
    const auto toggle = card.toggle("Option").hidden();
    warning.toggle = toggle;
    warning.toggle_text = toggle.caption();

    // WarningFit gets this row as well as the panel, since an empty row would still take its
    // padding from the card.
    const Box buttons = card.row().named("Buttons").padding({0, 0, Theme::small, 0});
    warning.cancel_button = translated(buttons.button("Cancel"), "Dialogs/Cancel").grow().hidden();
    warning.accept_button = translated(buttons.primaryButton("OK"), "Dialogs/Accept").grow().hidden();
    // The panel's old way to the update, which goes as the panel comes: the accept button offers an update now.
    buttons.button("Update").named("Update").add<qtx::UpdateAppButton>();
    warning.animator = addPopAnimation(root, card.object().transform());

    WarningFit& fit = root.add<WarningFit>();
    fit.warning = warning;
    fit.buttons = buttons.object();
}

void buildServiceMessage(Object& root) {
    // The padding keeps the plate off whichever edge of the screen the message is put at.
    const Box line = becoming(root).row().padding(Theme::margin).at(Anchor::Center);
    const Box plate = line.hudPlate().color(Theme::popup);
    const auto text = plate.note("", Theme::text);
    // Without wrapping the message stays on one line, and the plate takes its width from the text.
    text->setWraps(false);
    root.add<qtx::ServiceMessage>().message = text;
}

} // namespace

void registerServicePanels() {
    // The paths are taken from the classes' own constants, so the place of registration and the
    // place of loading cannot drift apart.
    Resources::addPrefab(std::string(WarningPanel::prefab_path), &buildWarningPanel);
    Resources::addPrefab(std::string(qtx::ServiceMessage::prefab_path), &buildServiceMessage);
    Resources::add<Sprite>(std::string(WarningPanel::noConnectionSprite),
                           [] { return Sprite::from(noConnectionImage(), 2); });
}

} // namespace content
