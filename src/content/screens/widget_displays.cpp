/*
 * Builds the widgets that are only looked at: texts, icons, images, badges and progress displays.
 * The text builders all end in `text`, which makes the component and ties it to a language key if
 * there is one; `addCaption` and `icon` prepare a style for it and rename the result. Graphics
 * made here let the pointer through, so that a control keeps receiving it wherever its caption or
 * icon lies. The progress displays return a handle whose component is the filled part but whose
 * object is the track.
 */
#include "content/screens/widget_parts.hpp"
#include "framework/localization/language_text_key.hpp"

namespace content {

using namespace engine;

// The style is a copy, so the caller's stays as it was. A size of 20 may shrink to 12, and no
// further.
Widget<Text> addCaption(const WidgetBase& widget, const Words& words, TextStyle style, Color color) {
    constexpr float smallestShare = 0.6f;
    style.wraps = false;
    style.bestFit = true;
    style.minSize = style.size * smallestShare;
    style.maxSize = style.size;
    return widget.text(words, style, color).named("Label");
}

Widget<Text> WidgetBase::text(const Words& words, const TextStyle& style, Color color) const {
    Text& made = child("Text").add<Text>(words.text, style, color);
    made.takesPointers = false;
    // The text given above stands until the key's component replaces it; words without a key stay
    // fixed.
    if (!words.key.empty())
        made.object().add<qtx::LanguageTextKey>(words.key);
    return made;
}

Widget<Text> WidgetBase::title(const Words& words) const {
    return text(words, Theme::title);
}

Widget<Text> WidgetBase::heading(const Words& words) const {
    return text(words, Theme::heading);
}

Widget<Text> WidgetBase::label(const Words& words, Color color) const {
    return text(words, Theme::label, color);
}

Widget<Text> WidgetBase::note(const Words& words, Color color) const {
    return text(words, Theme::note, color);
}

Widget<Text> WidgetBase::hudText(const Words& words, float size, Color color) const {
    constexpr float outlineShare = 0.06f;
    const auto made =
        text(words, {.typeface = Typeface::Display, .size = size, .alignment = Anchor::Center, .letterSpacing = 0.02f},
             color);
    // The outline grows with the letters: 1.68 units at the default size of 28.
    made->setOutline(Theme::panel.withAlpha(0.75f), size * outlineShare);
    return made;
}

Widget<Text> WidgetBase::icon(std::string_view name, float size, Color color) const {
    const auto made = text(iconText(name), {Typeface::Icons, size, Anchor::Center, false}, color).size(size, size);
    // Built in place, the icon sits on the prefab's own root, whose name must stay.
    return buildsInPlace_ ? made : made.named("Icon");
}

Widget<SpriteImage> WidgetBase::image(SpritePtr sprite, Color color) const {
    SpriteImage& made = child("Image").add<SpriteImage>(std::move(sprite), color);
    made.takesPointers = false;
    return made;
}

Widget<RawImage> WidgetBase::picture(std::shared_ptr<Texture> texture) const {
    // Starts from `box`, not `child`, so that it fills a parent that is no row or column.
    RawImage& made = box("Picture").add<RawImage>(std::move(texture));
    made.takesPointers = false;
    return made;
}

Box WidgetBase::badge(const Words& words, Color color, std::string_view icon) const {
    constexpr float height = 28;
    const Box made = child("Badge").height(height);
    // Keeps the badge from taking a share of a row's spare width.
    layoutElementOf(made).flexible.x = 0;
    addPlate(made, Theme::small, color).takesPointers = false;
    lineUp(made.object(), 0, Theme::tiny, {10, 0}).alignment = Anchor::Center;
    // The value in HSV is the largest channel: {0.7, 0.2, 0.1} counts as 0.7 and gets the ink for
    // bright plates, a grey of 0.5 gets the ordinary text colour.
    const Color ink = color.toHsv().z > 0.6f ? Theme::onAccent : Theme::text;
    if (!icon.empty())
        made.icon(icon, 18, ink);
    addCaption(made, words,
               {.typeface = Typeface::Bold, .size = 15, .alignment = Anchor::Center, .letterSpacing = 0.03f}, ink);
    return made;
}

Widget<SpriteImage> WidgetBase::progressBar(float amount, Color color) const {
    constexpr float height = 14;
    const Box track = child("Progress bar");
    preferSize(track, {240, height});
    addPlate(track, height / 2, Theme::well).takesPointers = false;
    // The bar always spans the whole track; the fill amount decides how much of it is drawn.
    const auto bar = track.image(roundedSprite(height / 2), color).named("Fill").fill();
    bar->setGradient({0.9f, 0.75f, 0.7f}, Color::white, 0);
    bar->setFillMethod(FillMethod::FromLeft);
    bar->setFillAmount(amount);
    // Sizing and placing act on the track, while `->` and `color` reach the bar.
    return {*bar, track.object(), track.object()};
}

Widget<SpriteImage> WidgetBase::progressRing(float amount, float size, Color color) const {
    constexpr float thickness = 0.2f;
    const Box track = child("Progress ring").size(size, size);
    track.add<SpriteImage>(ringSprite(thickness), Theme::well).takesPointers = false;
    // The same thickness as the track's ring, so the arc covers it exactly.
    const auto arc = track.image(ringSprite(thickness), color).named("Fill").fill();
    arc->setRadialFill();
    arc->setFillAmount(amount);
    return {*arc, track.object(), track.object()};
}

} // namespace content
