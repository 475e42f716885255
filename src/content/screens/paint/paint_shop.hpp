#pragma once

namespace content {

/// The scene "one paint", where the player paints a car, stamps decals and words on it and changes its plate and
/// wheels; and the stamps that it places.
void registerPaintShop();

} // namespace content
