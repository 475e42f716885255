#pragma once

#include "content/maps/kit/route.hpp"
#include "content/maps/kit/scenery.hpp"

namespace content {

// Shapes to paint on the ground. They face up, and measures are in metres.

/// A figure of (right, ahead).
MeshBuilder laidFlat(const Outline& figure);
MeshBuilder solidLine(const Route& route, float width, float offset = 0);
MeshBuilder dashedLine(const Route& route, float width, float offset = 0);
/// These two point ahead.
MeshBuilder arrow(float length);
MeshBuilder chevron(float width);
/// The light squares of a chequered band.
MeshBuilder chequers(engine::Vec2i count, float squareSize);
/// The quartered yellow and black disc of crash testing; paint it white.
MeshBuilder crashTarget(float radius);

void addMarking(engine::Object& map, MeshBuilder shape, const Place& place = {}, engine::Color color = Livery::white);
/// Letters `width` across in all, drawn out lengthwise for a driver to read.
void addRoadText(engine::Object& map, std::string_view text, const Place& place, float width,
                 engine::Color color = Livery::white);

} // namespace content
