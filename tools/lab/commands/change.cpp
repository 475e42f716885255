#include "content/cars/car_record.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <chrono>

namespace lab {
namespace {

/// From the car selection's call to the end of the first frame with the new car, in milliseconds of real time.
double timeChangeTo(Rig& rig, int car) {
    const auto start = std::chrono::steady_clock::now();
    game::gameplayManager::instance->loadNewCar(car);
    rig.runFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Goes from the starting car to every other car and back, twice: the first time a car's model is made, the second
/// time it is ready.
void change(const Options& options) {
    Rig rig(options, content::gridmap::sceneName);
    for (const char* round : {"first", "again"})
        for (const int car : content::carIds()) {
            if (car == options.car)
                continue;
            const double toIt = timeChangeTo(rig, car);
            rig.run(0.5f);
            const double back = timeChangeTo(rig, options.car);
            rig.run(0.5f);
            Report("change", options)
                .add("round", round)
                .add("to", static_cast<std::int64_t>(car))
                .add("change_ms", toIt)
                .add("back_ms", back)
                .add("errors", rig.errors())
                .print();
        }
}

} // namespace

Command changeCommand() {
    return {"change", "Changes from the car to each other car and back, and times every change", &change};
}

} // namespace lab
