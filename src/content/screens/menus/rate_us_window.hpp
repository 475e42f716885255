#pragma once

#include "engine/core/object.hpp"

namespace game {
class RateUsView;
}

namespace content {

/// The window that asks for a rating, hidden, on its own canvas under `parent`.
game::RateUsView& addRateUsWindow(engine::Object& parent);

} // namespace content
