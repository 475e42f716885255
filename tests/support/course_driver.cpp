/*
 * Turns a line into closely spaced points, then on each call finds the one nearest the car and
 * sets W, A, S and D to follow the line. The index of the nearest point is the state kept between
 * calls: each search starts round the last one, and the distance along the line is read from it.
 */
#include "support/course_driver.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace support {

using namespace engine;

namespace {

constexpr float spacing = 2;    ///< Metres between the points that the driver aims at.
constexpr float lookAhead = 12; ///< Metres.
constexpr float deadBand = 3;   ///< Degrees either way in which it does not steer.
constexpr float brakeAbove = 4; ///< Metres a second over the pace.

// Height is left out, so a car above or below the line still measures true along the ground.
float groundGap(Vec3 a, Vec3 b) {
    return distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

} // namespace

CourseDriver::CourseDriver(std::vector<Vec3> line, float pace) : pace_(pace) {
    float along = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float stretch = groundGap(line[i], line[i + 1]);
        // A stretch of 5 m gives points at 0, 2 and 4 m; its end comes from the next stretch or
        // the push after the loop. Two equal points give no pass at all, so nothing is divided by
        // zero.
        for (float d = 0; d < stretch; d += spacing) {
            points_.push_back(mix(line[i], line[i + 1], d / stretch));
            distances_.push_back(along + d);
        }
        along += stretch;
    }
    // The line must hold at least one point.
    points_.push_back(line.back());
    distances_.push_back(along);
}

CourseDriver::CourseDriver(const content::Route& line, float pace)
    : CourseDriver(
          [&] {
              std::vector<Vec3> points;
              for (float along = 0; along < line.length(); along += spacing)
                  points.push_back(line.at(along).position);
              points.push_back(line.at(line.length()).position);
              return points;
          }(),
          pace) {}

float CourseDriver::along() const {
    return distances_[nearest_];
}

void CourseDriver::drive(float steerAside) {
    const game::QVL_CarControllerV3& car = *game::gameplayManager::instance->car;
    const Vec3 at = car.transform().position();
    const std::size_t from = nearest_ > 10 ? nearest_ - 10 : 0;
    // Looking only 10 points back and 29 ahead keeps the car from being placed on another part of
    // a line that passes close to itself.
    for (std::size_t i = from; i < std::min(points_.size(), nearest_ + 30); ++i)
        if (groundGap(at, points_[i]) < groundGap(at, points_[nearest_]))
            nearest_ = i;
    // 12 m at 2 m a point is 6 points ahead; near the end it stays on the last point.
    const Vec3 target = points_[std::min(points_.size() - 1, nearest_ + static_cast<std::size_t>(lookAhead / spacing))];
    const Vec3 forward = car.transform().forward();
    // The remainder takes the shorter way round: from a heading of 170 to a target at -170 degrees
    // the difference of -340 becomes 20, to the right.
    const float turn =
        std::remainder(std::atan2(target.x - at.x, target.z - at.z) - std::atan2(forward.x, forward.z), 2 * pi) /
            degToRad +
        steerAside;
    InputFeed::key(Key::D, turn > deadBand);
    InputFeed::key(Key::A, turn < -deadBand);
    const float speed = length(car.object().require<Rigidbody>().velocity());
    InputFeed::key(Key::W, speed < pace_);
    // With a pace of 10, W is held below 10 and S above 14; between them the car coasts, so the
    // keys do not flicker.
    InputFeed::key(Key::S, speed > pace_ + brakeAbove);
}

void CourseDriver::letGo() {
    for (const Key key : {Key::W, Key::S, Key::A, Key::D})
        InputFeed::key(key, false);
}

} // namespace support
