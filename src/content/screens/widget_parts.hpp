#pragma once

#include "content/screens/widgets.hpp"

// What the kit's own sources share.

namespace content {

engine::LayoutElement& layoutElementOf(const WidgetBase& widget);
/// The size that it asks for when it is given none; negative leaves an axis to its content.
void preferSize(const WidgetBase& widget, engine::Vec2 size);
/// Lines the object's children up: 0 makes it a row, 1 a column.
engine::LineLayout& lineUp(engine::Object& object, int axis, float spacing, engine::Insets padding = {});

/// Gives the widget itself a rounded plate.
engine::SpriteImage& addPlate(const WidgetBase& widget, float radius, engine::Color color);
/// A child that draws the edge of a plate, catching the light from above.
Widget<engine::SpriteImage> addRim(const WidgetBase& widget, float radius);
/// A child that draws a shadow or a glow round a plate.
Widget<engine::SpriteImage> addHalo(const WidgetBase& widget, float radius, float reach, engine::Color color);
/// One line, named "Label", that shrinks if a translation is too long for it.
Widget<engine::Text> addCaption(const WidgetBase& widget, const Words& words, engine::TextStyle style,
                                engine::Color color);

} // namespace content
