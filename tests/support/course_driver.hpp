#pragma once

#include "content/maps/kit/route.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace support {

/// Drives the player's car along a line by the keys alone, as a careful player would: steers for a point a little
/// ahead and holds a pace. Call `drive` once a frame.
///
///     CourseDriver driver(points, 10);
///     game.runUntil([&] { driver.drive(); return driver.along() > 300; }, 60s);
class CourseDriver {
public:
    /// `line` runs from where the car starts; `pace` is in metres a second.
    CourseDriver(std::vector<engine::Vec3> line, float pace);
    CourseDriver(const content::Route& line, float pace);
    ~CourseDriver() { letGo(); }

    /// Metres along the line of its point nearest the car.
    float along() const;

    /// Sets the keys for the next frame; `steerAside` is added to the way it would take, in degrees to the right.
    void drive(float steerAside = 0);
    static void letGo();

private:
    std::vector<engine::Vec3> points_; ///< Every 2 m.
    std::vector<float> distances_;
    float pace_;
    std::size_t nearest_ = 0;
};

} // namespace support
