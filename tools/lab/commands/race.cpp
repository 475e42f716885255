/*
 * Runs a bot race frame by frame in a simulated game and measures how each bot keeps its lane,
 * turns and slides. The player's car is steered through held keys, or left standing, while the
 * loop samples the bots after each frame. It prints a report at a set interval and a summary at
 * the end, and stops early once the scenario's saved progress rises, which counts as a win. The
 * parser and the run share one options object, so parsing has to come first.
 */
#include "game/modes/road/race.hpp"
#include "content/maps/scenarios/bot_races.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"
#include "lab/road_driver.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace lab {
namespace {

using namespace engine;
using namespace game;
namespace races = content::bot_races;

constexpr float shotTimes[] = {1, 10, 30}; ///< Seconds after the start at which the pictures are taken.
constexpr float settled = 2; ///< Seconds after the start, or after a change of lane, from which a bot's lane counts.

struct RaceOptions {
    bool pack = false;
    int level = 0;
    float seconds = 60;
    float kmh = 250;
    bool idle = false;     ///< The player does not drive.
    float reportEvery = 5; ///< Seconds of game time.
};

/// What one bot did over the race.
struct BotFigures {
    float topKmh = 0;
    float worstLaneError = 0; ///< Metres off its lane's middle, once settled.
    float laneErrorSum = 0;
    int laneSamples = 0;
    float worstYawRate = 0; ///< Degrees a second.
    float worstSlip = 0;    ///< Degrees between its heading and its way.
    int lane = -1;
    float laneSince = 0; ///< Seconds of game time.
};

// Looks through all joints afresh on each call and adds one for each that is broken, so the count
// follows the current state and is not a running total.
int partsOff() {
    int off = 0;
    for (const JointController* part : Object::findAll<JointController>())
        off += part->isBroken();
    return off;
}

void race(const Options& options, const RaceOptions& own) {
    const auto scenario = own.pack ? races::packScenario() : races::duelScenario();
    Rig rig(options, scenario->ScenarioName);
    startScenarioLevel(rig, scenario, own.level);
    rig.run(0.5f);
    // The list is taken once, after the first half second, so a bot that appears later is not
    // measured. figures[i] belongs to bots[i], and the pointers are used until the summary, so the
    // bots must last as long as the race.
    std::vector<Enemy*> bots = Object::findAll<Enemy>();
    std::vector<BotFigures> figures(bots.size());
    RoadDriver driver;
    driver.kmh = own.kmh;
    const auto progress = [&] {
        return GameContext::Instance->PlayerProgress()
            .RaceProgressData.GetRaceProgress(scenario->ScenarioName)
            .Progress;
    };
    // The saved progress may already be above zero, so a win is a rise over this value and not a
    // fixed number. It has to be read before the first raced frame.
    const int before = progress();
    float firstPartOff = -1;
    float raced = 0;
    for (float elapsed = 0, nextReport = own.reportEvery; elapsed < own.seconds; elapsed += rig.frameTime()) {
        // The keys are chosen from where the car stands before the frame and take effect in it.
        // When idle, an empty list is held instead.
        rig.hold(own.idle ? std::vector<Key>{} : driver.keys(rig.car()));
        rig.runFrame();
        for (const float at : shotTimes)
            if (elapsed < at && elapsed + rig.frameTime() >= at)
                rig.shoot(fmt::format("race_{}s", at));
        // Stays at -1 if nothing comes off. Once it is set, the first test is false and the joints
        // are not searched here again.
        if (firstPartOff < 0 && partsOff() > 0)
            firstPartOff = elapsed;
        for (std::size_t i = 0; i < bots.size(); ++i) {
            Enemy& bot = *bots[i];
            BotFigures& figure = figures[i];
            const Rigidbody* body = bot.Rigidbody();
            if (!body)
                continue;
            const Vec3 velocity = body->velocity();
            // Metres a second to km/h: 50 m/s gives 180. Top speed is taken before the lane checks
            // below, so it also counts frames in which the bot is still changing lane.
            figure.topKmh = std::max(figure.topKmh, length(velocity) * 3.6f);
            // exchange stores the current lane and returns the one from the frame before. The
            // stored lane starts at -1, so a bot's first sampled frame counts as a change and
            // starts its settling time.
            if (bot._currentLaneIndex != std::exchange(figure.lane, bot._currentLaneIndex))
                figure.laneSince = elapsed;
            // A slow car has no steady direction of travel, and a velocity of zero cannot be
            // normalized, so frames under 5 m/s (18 km/h) are left out of the lane, yaw and slip
            // figures.
            if (elapsed - figure.laneSince < settled || length(velocity) < 5)
                continue;
            // A lane is given by its x, as the road runs along z, so the error is the sideways
            // distance alone.
            const float error = std::abs(bot.transform().position().x - bot._lanes[bot._currentLaneIndex]);
            figure.worstLaneError = std::max(figure.worstLaneError, error);
            figure.laneErrorSum += error;
            ++figure.laneSamples;
            figure.worstYawRate = std::max(figure.worstYawRate, std::abs(body->angularVelocity().y) * radToDeg);
            const Vec3 heading = bot.transform().forward();
            // The y of the cross product is the sine part of the angle and the dot product the
            // cosine part. Heading along z while moving 1 m/s along x and 10 along z gives
            // atan2(1, 10), about 5.7 degrees.
            const float slip = std::atan2(cross(heading, normalize(velocity)).y, dot(heading, normalize(velocity)));
            figure.worstSlip = std::max(figure.worstSlip, std::abs(slip) * radToDeg);
        }
        // At most one report is printed a frame. If the interval is shorter than a frame, the due
        // time falls behind and every frame from then on reports.
        if (elapsed + rig.frameTime() >= nextReport) {
            nextReport += own.reportEvery;
            Report report("race", options);
            report.add("t", elapsed)
                .add("player_x", rig.car().transform().position().x)
                .add("player_z", rig.car().transform().position().z)
                .add("kmh", rig.car().speed);
            for (std::size_t i = 0; i < bots.size(); ++i) {
                const std::string name = fmt::format("bot{}_", i);
                report.add(name + "z", bots[i]->transform().position().z)
                    .add(name + "x", bots[i]->transform().position().x)
                    .add(name + "kmh", bots[i]->Rigidbody() ? length(bots[i]->Rigidbody()->velocity()) * 3.6 : 0.0)
                    .add(name + "steer", bots[i]->CarController() ? bots[i]->CarController()->steerInput : 0.f)
                    .add(name + "yaw_dps",
                         bots[i]->Rigidbody() ? bots[i]->Rigidbody()->angularVelocity().y * radToDeg : 0.f)
                    .add(name + "heading", toEuler(bots[i]->transform().rotation()).y)
                    .add(name + "lane", bots[i]->_currentLaneIndex);
                // The lane indices are joined without a separator, so lanes 0 and 2 read "02".
                if (const EnemyObstacleCaster* caster = bots[i]->_enemyObstacleCaster.get())
                    report.add(name + "blocked", fmt::format("{}", fmt::join(caster->_obstacleLaneIndices, "")));
            }
            for (TrafficCar* traffic : Object::findAll<TrafficCar>())
                if (traffic->transform().position().z < rig.car().transform().position().z + 60)
                    report.add(fmt::format("traffic_near_{}", traffic->object().name),
                               fmt::format("{:.0f},{:.0f}", traffic->transform().position().x,
                                           traffic->transform().position().z));
            report.add("parts_off", partsOff()).add("won", progress() > before).print();
        }
        // Set before the break, so that the summary also has the time of the winning frame,
        // counted at that frame's start.
        raced = elapsed;
        if (progress() > before)
            break;
    }
    rig.shoot("race_end");
    Report summary("race_summary", options);
    summary.add("pack", own.pack).add("level", own.level).add("won", progress() > before);
    summary.add("seconds", raced).add("first_part_off_s", firstPartOff).add("errors", rig.errors());
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const BotFigures& figure = figures[i];
        const std::string name = fmt::format("bot{}_", i);
        summary.add(name + "top_kmh", figure.topKmh)
            .add(name + "max_speed_set", bots[i]->_maxSpeed)
            .add(name + "lane_error_worst_m", figure.worstLaneError)
            .add(name + "lane_error_mean_m", figure.laneSamples ? figure.laneErrorSum / figure.laneSamples : 0.f)
            .add(name + "yaw_rate_worst_dps", figure.worstYawRate)
            .add(name + "slip_worst_deg", figure.worstSlip);
    }
    summary.print();
}

} // namespace

Command raceCommand() {
    // The parser writes into this object through references and the run reads it later. Both
    // lambdas hold a share of it, so it outlives this function.
    const auto own = std::make_shared<RaceOptions>();
    const auto addOptions = [own](CLI::App& parser) {
        parser.add_flag("--pack", own->pack, "The race against several bots, not the duel");
        parser.add_option("--level", own->level, "The place in the scenario's order")->check(CLI::Range(0, 24));
        parser.add_option("--seconds", own->seconds, "How long at most")->check(CLI::Range(1.f, 600.f));
        parser.add_option("--kmh", own->kmh, "The speed that the driver holds")->check(CLI::Range(20.f, 300.f));
        parser.add_flag("--idle", own->idle, "Leave the player's car standing");
        parser.add_option("--every", own->reportEvery, "Seconds between reports")->check(CLI::Range(0.01f, 60.f));
    };
    return {"race", "Races the bots of the duel or the pack race by the player's keys, and reports how the bots drove",
            [own](const Options& options) { race(options, *own); }, addOptions};
}

} // namespace lab
