#pragma once

#include "engine/platform/image.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine {

/// Blends text into a picture, for signs, plates and decals. The box and the style are in pixels. Main thread only.
void paintText(Image& image, std::string_view text, const TextStyle& style, const Rect& box,
               Color color = Color::white);

/// A transparent picture just large enough for the text, which is not wrapped.
Image textImage(std::string_view text, TextStyle style, Color color = Color::white, int margin = 2);

} // namespace engine
