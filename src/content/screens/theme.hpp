#pragma once

#include "engine/math/color.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace content {

/// The look that all screens share. Lengths are canvas units, which are pixels on a 1280x720 screen.
struct Theme {
    using Color = engine::Color;

    static constexpr engine::Vec2 referenceSize{1280, 720}; ///< A canvas is never smaller either way.
    static constexpr engine::Vec2 bannerSize{600, 96};      ///< To be kept clear, at the bottom centre.

    static constexpr Color panel = Color::hex(0x141923, 0.94f);
    static constexpr Color hudPanel = Color::hex(0x10141C, 0.6f); ///< Over the running game.
    static constexpr Color popup = Color::hex(0x262E3D);
    static constexpr Color raised = Color::hex(0x323C4F);      ///< What can be pressed.
    static constexpr Color card = Color::hex(0xB4C8FF, 0.07f); ///< A group inside a panel.
    static constexpr Color well = Color::hex(0x05070B, 0.55f); ///< Tracks and fields.
    static constexpr Color line = Color::hex(0xFFFFFF, 0.1f);
    static constexpr Color shade = Color::hex(0x06080D, 0.6f); ///< Behind a dialog.

    static constexpr Color accent = Color::hex(0xFFA726);
    static constexpr Color onAccent = Color::hex(0x231303);
    static constexpr Color text = Color::hex(0xF4F6FA);
    static constexpr Color mutedText = Color::hex(0x9AA6BA);
    static constexpr Color good = Color::hex(0x4CD787);
    static constexpr Color danger = Color::hex(0xF0524F);

    // The spacing scale.
    static constexpr float tiny = 4;
    static constexpr float small = 8;
    static constexpr float gap = 16;
    static constexpr float margin = 24;
    static constexpr float large = 40;

    static constexpr float panelRadius = 20;
    static constexpr float controlRadius = 14;
    static constexpr float controlHeight = 64;
    static constexpr float iconSize = 32;

    static constexpr engine::TextStyle title{engine::Typeface::Display, 52, engine::Anchor::Left};
    static constexpr engine::TextStyle heading{
        .typeface = engine::Typeface::Display, .size = 32, .alignment = engine::Anchor::Left, .letterSpacing = 0.015f};
    static constexpr engine::TextStyle label{engine::Typeface::Medium, 22, engine::Anchor::Left};
    static constexpr engine::TextStyle note{engine::Typeface::Medium, 17, engine::Anchor::Left};
    static constexpr engine::TextStyle button{engine::Typeface::Bold, 22, engine::Anchor::Center};
};

/// The sprite of that name, which is made at its first use.
std::shared_ptr<engine::Sprite> cachedSprite(const std::string& name,
                                             engine::FunctionRef<std::shared_ptr<engine::Sprite>()> make);

// White shapes to be coloured and stretched; each is made once. A radius of half the height gives a pill or a disc.

std::shared_ptr<engine::Sprite> roundedSprite(float radius);
/// Only the edge, `width` thick on the inside.
std::shared_ptr<engine::Sprite> frameSprite(float radius, float width);
/// A soft halo that is clear inside the shape; for a rectangle larger than the shape by `reach` on every side.
std::shared_ptr<engine::Sprite> haloSprite(float radius, float reach);
/// A ring of any size, for radial fills; `thickness` is a share of the radius, and 1 gives a disc.
std::shared_ptr<engine::Sprite> ringSprite(float thickness);
/// A Material icon, for where the game swaps pictures.
std::shared_ptr<engine::Sprite> iconSprite(std::string_view name);
/// A pointer up with a round back and a dark rim: it reads one way only, on light and dark alike.
std::shared_ptr<engine::Sprite> headingSprite();

} // namespace content
