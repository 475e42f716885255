#pragma once

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

namespace engine {

/// Lines and shapes in the world for a developer's eyes, drawn over everything for one frame. Players never see them:
/// until it is switched on, every call returns at once. Main thread only.
class DebugDraw {
public:
    static bool isEnabled();
    static void setEnabled(bool enabled);

    /// It stays for so many seconds of game time.
    static void line(Vec3 from, Vec3 to, Color color = Color::white, float seconds = 0);
    static void sphere(Vec3 center, float radius, Color color = Color::white);
    static void wireSphere(Vec3 center, float radius, Color color = Color::white);
    static void box(const Bounds& box, Color color = Color::white);
    static void wireBox(const Bounds& box, Color color = Color::white);
};

} // namespace engine
