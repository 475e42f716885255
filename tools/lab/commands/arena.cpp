/*
 * Plays an arena match with the player's car left alone and measures what the bots do and cost.
 * `arena` drives one rig through an optional baseline run and then the main run. `play` reloads
 * the scene, waits for the countdown, steps frame by frame while it samples the bots into `Watch`
 * entries, and folds these into one `Figures`, which `report` turns into a line of output. Event
 * handlers fill the hit and death counts while frames run, so they are attached after the load and
 * before the first measured frame.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <ctime>
#include <map>

namespace lab {
namespace {

using namespace engine;
using namespace game;

constexpr float stuckWindow = 10;  ///< Seconds in which a bot that lives must move.
constexpr float stuckDistance = 3; ///< Metres that count as moving.
constexpr float outMargin = 4;     ///< Metres beyond the walls' inner faces that count as out of the arena.
constexpr float atPlayer = 8;      ///< Metres from the player's car within which a bot that pushes is at its target.

// Filled by the command line parser after `arenaCommand` has returned, and read when the command
// runs.
struct Settings {
    int bots = 10;
    float seconds = 120;
    // An int, so that the parser can check it as 0 to 2; it is cast back where it is used.
    int mode = static_cast<int>(MatchMode::Endless);
    int baseline = 0; ///< A first run with so many bots, to compare with.
};

/// What one bot has done, sampled through the match.
struct Watch {
    Vec3 lastSample{0};
    float stillFor = 0;  ///< Seconds alive and active without moving far.
    // Falls to zero as soon as a pushing bot is near the player, so it measures one stretch away
    // and not a sum of several.
    float stillAway = 0; ///< The same, counted only away from the player's car.
    float longest = 0, longestAway = 0;
    bool stuck = false;
    bool stuckAway = false;
    std::string stuckAt; ///< Where and in which role it first was.
    bool out = false;
    // Times that this bot took damage whose source was the player's car, whichever of the two
    // drove into the other.
    int hitsOnPlayer = 0;
    // Counted by the bot that is hurt, so a clash that hurts two bots adds two to the total.
    int hitsOnBots = 0;
};

// Totals over the bots of one run. `stuck`, `stuckAway` and `out` count bots, not occasions, as a
// bot's flags stay set once raised.
struct Figures {
    double cpuMsMean = 0;
    double cpuMsP99 = 0;
    int stuck = 0;
    int stuckAway = 0;
    float longest = 0, longestAway = 0; ///< Seconds.
    std::string stuckAt;
    int out = 0;
    int playerHits = 0;
    int botHits = 0;
    int deaths = 0;
    int errors = 0;
    Vec3 playerAt{0}; ///< Where the player's car ended.
};

// By the C standard std::clock gives the processor time of the whole process, so the work of
// several threads adds up and a frame can cost more than it lasts.
double cpuMs(std::clock_t from) {
    return 1000.0 * static_cast<double>(std::clock() - from) / CLOCKS_PER_SEC;
}

void loadArena(Rig& rig, const Settings& settings, int bots) {
    // Written before the load, so that the scene finds the settings when it starts.
    ArenaGameSettings& chosen = GameContext::Instance->SessionData.ArenaGameSettings;
    chosen.BotsCount = bots;
    chosen.MatchMode = static_cast<MatchMode>(settings.mode);
    const float sinceLastLoad = Scene::timeSinceLoad();
    Scene::load(content::arena::sceneName);
    // The clock dropping below its earlier reading shows that the new scene is up: if it stood at
    // 12.5 s, a reading of 0.02 s ends the wait. Without it, the caller could find the controller
    // of the old scene.
    rig.runUntil([&] { return Scene::timeSinceLoad() < sinceLastLoad; }, 10);
}

/// Leaves the player's car standing in the middle while the bots fight for the given time.
Figures play(Rig& rig, const Settings& settings, int bots) {
    // The rig counts errors over its whole life, so a run's own share is a difference. Taken
    // before the load, it includes errors of loading.
    const int errorsBefore = rig.errors();
    loadArena(rig, settings, bots);
    ArenaController& arena = *Object::findAny<ArenaController>();
    rig.runUntil([&] { return arena.CountdownFinished(); }, 10);

    // A std::map leaves its entries in place as it grows, so the reference that a damage handler
    // holds stays good while further bots are added.
    std::map<const BotManager*, Watch> watches;
    const auto watchHits = [&](BotManager& bot) {
        Watch& watch = watches[&bot];
        bot.healthController().OnTakeDamage.add(&bot, [&watch](float, Transform* source) {
            if (DamageCalculator::isPlayer(source))
                ++watch.hitsOnPlayer;
            else if (source && source->object().get<BotManager>())
                ++watch.hitsOnBots;
        });
    };
    for (const Ref<BotManager>& bot : arena.BotManagersPool())
        watchHits(*bot);
    int deaths = 0;
    BotManager::OnDeathStatic.add([&deaths](BotManager&, Transform*) { ++deaths; });

    std::vector<double> costs;
    // Simulated time, not real time: 120 s at 0.02 s a frame is 6000 frames, however long they
    // take to compute.
    const int frames = static_cast<int>(settings.seconds / rig.frameTime());
    for (int frame = 0; frame < frames; ++frame) {
        const std::clock_t before = std::clock();
        rig.runFrame();
        // Taken right after the frame, so the sampling and screenshots below don't count towards
        // the cost.
        costs.push_back(cpuMs(before));
        for (auto& [bot, watch] : watches) {
            if (!bot->object().isActive() || !bot->healthController().IsAlive()) {
                // A dead or inactive bot starts afresh, so the time it lay there, and the jump to
                // wherever it next appears, don't count. Its `stuck` flags and longest times stay.
                watch.stillFor = watch.stillAway = 0;
                watch.lastSample = bot->transform().position();
                continue;
            }
            const Vec3 at = bot->transform().position();
            // Dividing by cos(pi / 8) gives the distance to the corners of a regular octagon from
            // that to its sides, about 1.08 times as much: an inner radius of 50 would put the
            // limit at 54.1 + 4 = 58.1 m. The check is thus looser at the middle of a wall. Height
            // is tested apart, for a bot that has fallen.
            if (glm::length(Vec2(at.x, at.z)) > content::arena::innerRadius / std::cos(pi / 8) + outMargin || at.y < -5)
                watch.out = true;
            // A bot that brakes or lets go of the throttle stands where its brain wants it, as a blocker before an
            // idle player does.
            const auto& drive = bot->object().require<WheelColliderCarController>();
            const bool nearPlayer = distance(at, rig.car().transform().position()) < atPlayer;
            // When the bot isn't pushing, the timers are held and not cleared, so short lifts of
            // the throttle don't hide a bot that is wedged.
            if (std::abs(drive.motorInput) > 0.1f && drive.brakeInput < 0.5f) {
                watch.stillFor += rig.frameTime();
                watch.stillAway = nearPlayer ? 0 : watch.stillAway + rig.frameTime();
            }
            // Measured in a straight line from the last sample, so circling on the spot counts as
            // still. A bot creeping at 0.25 m/s has gone only 2.5 m after 10 s and counts as
            // stuck; at 0.5 m/s it clears the timer about every 6 s.
            if (distance(at, watch.lastSample) > stuckDistance) {
                watch.stillFor = watch.stillAway = 0;
                watch.lastSample = at;
            }
            watch.longest = std::max(watch.longest, watch.stillFor);
            watch.longestAway = std::max(watch.longestAway, watch.stillAway);
            watch.stuckAway = watch.stuckAway || watch.stillAway > stuckWindow;
            // Must come before `stuck` is set below, so that the text and the picture are made
            // once, for the first time the bot sticks.
            if (!watch.stuck && watch.stillFor > stuckWindow) {
                watch.stuckAt =
                    fmt::format("{} {} at ({:.0f}, {:.0f}) {:.0f} m from the player after {:.0f} s", bot->object().name,
                                nameOf(bot->object().require<AICarController>().Role()), at.x, at.z,
                                distance(at, rig.car().transform().position()), frame * rig.frameTime());
                // Seen from behind and above, where it stands.
                const Vec3 back = bot->transform().position() - bot->transform().forward() * 9.f + Vec3(0, 5, 0);
                // The rig takes its views in the space of the player's car, so both world points
                // are converted.
                const Pose car = rig.car().transform().drawnPose();
                rig.shoot(fmt::format("stuck_{}", watch.stuckAt.substr(0, watch.stuckAt.find(" m from"))),
                          {.eye = car.toLocal(back), .target = car.toLocal(at), .fieldOfView = 60});
            }
            watch.stuck = watch.stuck || watch.stillFor > stuckWindow;
        }
        if (arena.MatchEnded())
            break;
    }
    // The event is static and its handler refers to the local `deaths`, so it must not outlive
    // this call.
    BotManager::OnDeathStatic.clear();

    Figures figures;
    for (const double cost : costs)
        figures.cpuMsMean += cost / static_cast<double>(costs.size());
    std::ranges::sort(costs);
    // With 6000 frames this is entry 5940 of the sorted costs; with 100 or fewer it is simply the
    // largest. It is empty when the time asked for is shorter than a frame.
    figures.cpuMsP99 = costs.empty() ? 0 : costs[costs.size() * 99 / 100];
    for (const auto& [bot, watch] : watches) {
        figures.stuck += watch.stuck;
        figures.stuckAway += watch.stuckAway;
        figures.longest = std::max(figures.longest, watch.longest);
        figures.longestAway = std::max(figures.longestAway, watch.longestAway);
        if (watch.stuck)
            figures.stuckAt += (figures.stuckAt.empty() ? "" : "; ") + watch.stuckAt;
        figures.out += watch.out;
        figures.playerHits += watch.hitsOnPlayer;
        figures.botHits += watch.hitsOnBots;
    }
    figures.deaths = deaths;
    figures.playerAt = rig.car().transform().position();
    figures.errors = rig.errors() - errorsBefore;
    return figures;
}

// Returned unprinted, so that the caller can still add the ratio to the baseline.
Report report(const Options& options, const Settings& settings, int bots, const Figures& figures) {
    Report line("arena", options);
    line.add("bots", static_cast<std::int64_t>(bots))
        .add("mode", nameOf(static_cast<MatchMode>(settings.mode)))
        .add("seconds", static_cast<double>(settings.seconds))
        .add("cpu_ms_mean", figures.cpuMsMean)
        .add("cpu_ms_p99", figures.cpuMsP99)
        .add("bots_stuck", static_cast<std::int64_t>(figures.stuck))
        .add("bots_stuck_away_from_player", static_cast<std::int64_t>(figures.stuckAway))
        .add("longest_stuck_s", static_cast<double>(figures.longest))
        .add("longest_stuck_away_s", static_cast<double>(figures.longestAway))
        .add("stuck_at", figures.stuckAt)
        .add("bots_out", static_cast<std::int64_t>(figures.out))
        .add("hits_with_player", static_cast<std::int64_t>(figures.playerHits))
        .add("hits_between_bots", static_cast<std::int64_t>(figures.botHits))
        .add("deaths", static_cast<std::int64_t>(figures.deaths))
        .add("player_end",
             fmt::format("({:.0f}, {:.0f}, {:.0f})", figures.playerAt.x, figures.playerAt.y, figures.playerAt.z))
        .add("errors", static_cast<std::int64_t>(figures.errors));
    return line;
}

void arena(const Options& options, const Settings& settings) {
    Rig rig(options, content::arena::sceneName);
    std::optional<Figures> baseline;
    if (settings.baseline > 0) {
        // Both runs share the rig, and `play` loads the scene anew for the second.
        baseline = play(rig, settings, settings.baseline);
        report(options, settings, settings.baseline, *baseline).print();
    }
    const Figures figures = play(rig, settings, settings.bots);
    Report line = report(options, settings, settings.bots, figures);
    // A baseline of 2 ms and a main run of 5 ms give 2.5. The lower bound keeps a mean of zero
    // from dividing.
    if (baseline)
        line.add("cpu_ratio_to_baseline", figures.cpuMsMean / std::max(baseline->cpuMsMean, 1e-9));
    line.print();
    rig.shoot("arena_end");
    rig.shoot("arena_overview", {.eye = {0, 70, -95}, .target = {0, 0, -5}, .fieldOfView = 60});
    // Thrown last, so the figures and pictures are out before the command fails. Errors of the
    // baseline run count too.
    if (rig.errors() > 0)
        throw std::runtime_error(fmt::format("{} errors were logged", rig.errors()));
}

} // namespace

Command arenaCommand() {
    // Shared by both lambdas, because the parser writes through references to these fields after
    // this function has returned.
    const auto settings = std::make_shared<Settings>();
    const auto addOptions = [settings](CLI::App& parser) {
        parser.add_option("--bots", settings->bots, "How many bots fight")->check(CLI::Range(1, 10));
        parser.add_option("--seconds", settings->seconds, "Of the match, after its countdown");
        parser.add_option("--mode", settings->mode, "0 death match, 1 endless, 2 time match")->check(CLI::Range(0, 2));
        parser.add_option("--baseline", settings->baseline, "First runs with so many bots, to compare the cost");
    };
    return {"arena",
            "Leaves the player's car in the arena while the bots fight, and reports their CPU cost per frame without "
            "drawing, bots stuck or out of the arena, and hits",
            [settings](const Options& options) { arena(options, *settings); }, addOptions};
}

} // namespace lab
