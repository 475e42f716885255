#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class Polyline;
class RectTransform;
} // namespace engine

namespace game {

/// Part of the x-ray overlay: a line on the screen from each empty wheel arch to the wheel that it lost.
class nodeWheels final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> canvasRectT; ///< Covers the screen; the rest are centred in it.
    std::array<engine::Ref<engine::RectTransform>, 4> points;
    std::array<engine::Ref<engine::RectTransform>, 4> detachedPoints;
    std::array<engine::Ref<engine::Polyline>, 4> detachedLines;

private:
    void onLateUpdate() override;
};

} // namespace game
