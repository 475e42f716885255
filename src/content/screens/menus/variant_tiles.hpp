#pragma once

namespace content {

/// The tiles of the showcase's variant screen: one for each painted slot of a car, and one that asks for a new slot.
void registerVariantTiles();

} // namespace content
