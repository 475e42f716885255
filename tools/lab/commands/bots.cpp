/*
 * Measures bots outside a match, on the grid map: the cost of many driving at once, then the
 * damage of one ram and what a repair leaves of it. `bots` runs these stages in turn on one rig
 * and prints a report after each. The shape of the soft nodes, recorded once the parked bots have
 * settled, is what later dents are measured against. The error counts come from the rig and run on
 * from report to report.
 */
#include "content/cars/car_record.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>

namespace lab {
namespace {

using namespace engine;

constexpr float rowAhead = 16;  ///< Metres from the player's start to the row of parked bots.
constexpr float botSpacing = 5; ///< Metres between neighbours in the row.
constexpr float rammingKmh = 60;

// Holds references into an instantiated bot, so it is usable only while that object lives.
struct Bot {
    Object& root;
    game::WheelColliderCarController& drive;
    game::BotManager& manager;
    std::vector<Vec3> restNodes;

    explicit Bot(Object& object)
        : root(object), drive(object.require<game::WheelColliderCarController>()),
          manager(object.require<game::BotManager>()) {}

    game::HealthController& health() const { return root.require<game::HealthController>(); }
    /// Metres by which the node that has moved furthest lies from where it was parked.
    float dent() const {
        // Local positions leave out the driving of the bot as a whole, so only a node's shift
        // within its parent counts. Nodes are paired by index with `restNodes`; while that is
        // empty the result is 0.
        const auto& nodes = root.require<game::SoftDeformation>().controlPoints();
        float most = 0;
        for (std::size_t i = 0; i < nodes.size() && i < restNodes.size(); ++i)
            most = std::max(most, distance(nodes[i]->localPosition(), restNodes[i]));
        return most;
    }
    std::int64_t partsOff() const {
        return std::ranges::count_if(manager._jointControllers, [](const auto& part) { return part->isBroken(); });
    }
};

void launchPlayer(Rig& rig, float kmh) {
    Transform& car = rig.car().transform();
    const float speed = kmh / 3.6f;
    // Every body of the car gets the same velocity, as a part left standing would be dragged along
    // by the rest.
    for (Rigidbody* part : car.object().getAllInChildren<Rigidbody>())
        part->setVelocity(car.forward() * speed);
    // Turns the wheels at rolling speed, so they don't skid at the start: 60 km/h is 16.7 m/s, and
    // a radius of 0.3 m then gives about 530 rpm.
    for (Wheel* wheel : car.object().getAllInChildren<Wheel>())
        wheel->setRpm(speed / wheel->radius * 30 / pi);
}

/// Parks a row of bots across the player's way, sends them round in circles and times that, then rams the middle one
/// and repairs it.
void bots(const Options& options, int botCount) {
    Rig rig(options, content::gridmap::sceneName);
    const Pose start = rig.car().transform().pose();
    std::vector<Bot> row;
    for (int i = 0; i < botCount; ++i) {
        // Centres the row on the player's way: five bots stand at -10, -5, 0, 5 and 10 m, four at
        // -7.5, -2.5, 2.5 and 7.5.
        const float across = (static_cast<float>(i) - static_cast<float>(botCount - 1) / 2) * botSpacing;
        const Pose parked = start * Pose{{across, 0.2f, rowAhead}, fromEuler(0, 180, 0)};
        row.emplace_back(Resources::prefab(fmt::format("bots/car{}", options.car)).instantiate(parked));
    }
    // Lets the bots drop and settle before their nodes are recorded, or the settling would show up
    // as a dent.
    rig.run(1);
    for (Bot& bot : row)
        for (const Ref<Transform>& node : bot.root.require<game::SoftDeformation>().controlPoints())
            bot.restNodes.push_back(node->localPosition());
    rig.shoot("bots_parked", {{4, 3, rowAhead - 9}, {0, 0.6f, rowAhead}});

    for (int i = 0; i < botCount; ++i) {
        row[i].drive.motorInput = 0.5f;
        // Neighbours steer opposite ways.
        row[i].drive.steerInput = i % 2 ? 0.6f : -0.6f;
    }
    constexpr float circling = 5; // Seconds.
    const auto began = std::chrono::steady_clock::now();
    rig.run(circling);
    // Real time over the number of simulated frames: 5 s at 60 frames a second is 300 frames, so
    // 3000 ms of work gives 10 ms each.
    const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() /
                           (circling * static_cast<float>(options.fps));
    Report("bots", options)
        .add("bots", static_cast<std::int64_t>(botCount))
        .add("frame_ms", frameMs)
        .add("errors", rig.errors())
        .print();

    // With an even count this bot was parked off the middle, at 2.5 m for four, so it is set
    // straight ahead of the player below.
    Bot& target = row[botCount / 2];
    for (Bot& bot : row) {
        bot.drive.motorInput = bot.drive.steerInput = 0;
        // The circling may have brought bots into each other; the repair keeps that damage out of
        // the ram's figures.
        bot.manager.Repair(true);
    }
    const Pose targetPose = start * Pose{{0, 0.2f, rowAhead}, fromEuler(0, 180, 0)};
    target.root.require<Rigidbody>().transform().setPose(targetPose);
    rig.place(start);
    // Follows the placing, because the velocity is set along the way the car then faces.
    launchPlayer(rig, rammingKmh);
    // At 16.7 m/s the 16 m to the bot take just under a second, which leaves about half a second
    // for the crash to play out.
    rig.run(1.5f);
    // From ahead of the bot and to its left, wherever the crash has put it.
    const auto shootTarget = [&](std::string_view name) {
        // The rig's views are in the space of the player's car, so points go from the bot's space
        // to the world and on through the inverse of the car's pose.
        const Pose toPlayer = rig.car().transform().pose().inverse();
        const Transform& bot = target.root.transform();
        rig.shoot(name, {toPlayer.toWorld(bot.pointToWorld({-3.2f, 2.2f, 5})),
                         toPlayer.toWorld(bot.pointToWorld({0, 0.5f, 0.8f}))});
    };
    shootTarget("bot_rammed");
    Report("bots", options)
        .add("rammed_kmh", static_cast<double>(rammingKmh))
        .add("health", static_cast<double>(target.health().CurrentHealth()))
        .add("dent_m", static_cast<double>(target.dent()))
        .add("parts_off", target.partsOff())
        .add("errors", rig.errors())
        .print();

    target.manager.Repair(true);
    rig.run(0.5f);
    shootTarget("bot_repaired");
    Report("bots", options)
        .add("repaired_health", static_cast<double>(target.health().CurrentHealth()))
        .add("repaired_dent_m", static_cast<double>(target.dent()))
        .add("repaired_parts_off", target.partsOff())
        .add("errors", rig.errors())
        .print();
}

} // namespace

Command botsCommand() {
    // Kept alive by both lambdas, as parsing and running come after this function returns.
    const auto count = std::make_shared<int>(5);
    const auto addOptions = [count](CLI::App& parser) {
        // At least one, since the ram needs a target.
        parser.add_option("--bots", *count, "How many to park")->check(CLI::Range(1, 40));
    };
    return {"bots", "Parks bots in the player's way, drives them in circles, rams one and repairs it",
            [count](const Options& options) { bots(options, *count); }, addOptions};
}

} // namespace lab
