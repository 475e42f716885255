#include "content/maps/scenarios/chase.hpp"

#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/maps/stones/stones.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/resources.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/layers.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/brains/bot_behaviours.hpp"
#include "game/modes/brains/bot_context.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

#include <fmt/format.h>

namespace content::chase {

using namespace engine;
using namespace game;

namespace {

/// A police car of a level.
struct Pursuer {
    float along;    ///< Metres up the road from the level's start; behind it when negative.
    float lane;     ///< +1 in the north-bound lane, -1 in the south-bound one, facing down the road.
    float maxSpeed; ///< Metres a second that it drives at most.
};

struct Level {
    float from; ///< Metres up the road.
    float to;
    std::array<std::optional<Pursuer>, 5> pursuers;
};

constexpr float laneOffset = 3; ///< Metres from the road's middle.
constexpr int policeCar = 42;
constexpr float policeReach = 400; ///< Metres: where a car up the straight is a few pixels and its coming goes unseen.
constexpr float policeTorque =
    1000; ///< N m on each rear wheel: they pull up behind a car at full throttle, not into it.

// Past the rock fall, so that a level is the chase alone. Longer, with more and faster cars, and from the third on
// with cars that come down the road to cut the car off.
constexpr std::array<Level, levelCount> levels{{
    {260, 560, {Pursuer{-30, +1, 24}}},
    {260, 700, {Pursuer{-30, +1, 26}, Pursuer{-45, -1, 26}}},
    {280, 850, {Pursuer{-30, +1, 28}, Pursuer{-40, -1, 28}, Pursuer{300, -1, 22}}},
    {260, 1000, {Pursuer{-28, +1, 30}, Pursuer{-38, -1, 30}, Pursuer{-50, +1, 30}, Pursuer{380, -1, 24}}},
    {260,
     1150,
     {Pursuer{-28, +1, 32}, Pursuer{-38, -1, 32}, Pursuer{-50, +1, 32}, Pursuer{300, -1, 26}, Pursuer{600, -1, 26}}},
}};

static_assert(std::ranges::all_of(levels, [](const Level& level) { return level.to < stones::roadLength - 20; }));

Place onRoad(float along, float lane) {
    return {{stones::roadX + lane * laneOffset, 0, along}, lane > 0 ? 0.f : 180.f};
}

std::vector<LevelPlaces> levelPlaces() {
    std::vector<LevelPlaces> places;
    for (const Level& level : levels)
        places.push_back({onRoad(level.from, +1), onRoad(level.to, +1)});
    return places;
}

/// A bot car that drives at the player once the flight is over, and is back where it stood on every respawn.
void addPursuer(Object& content, ScenarioContentSwitcher& switcher, const Place& place, float maxSpeed, int number) {
    Object& car =
        Resources::prefab(fmt::format("bots/car{}", policeCar)).instantiate(place.pose(), &content.transform());
    car.name = fmt::format("Police car {}", number);
    car.setLayerWithChildren(layers::bot);
    cullBeyond(car, policeReach);
    if (Transform* body = car.transform().find("Body Collider"))
        body->object().add<dynamicCollider>();
    auto& drive = car.require<WheelColliderCarController>();
    drive.motorTorque = policeTorque;
    auto& target = car.add<BotContext>();
    auto& follow = car.add<FollowTarget>();
    follow._carController = drive;
    follow._botContext = target;
    follow._maxSpeed = maxSpeed;
    follow._followDistance = 120; // Metres: it sees the car coming from afar on the open road.
    auto& brain = car.add<ScenarioAICarBehaviour>();
    brain._carController = drive;
    brain._healthController = car.require<HealthController>();
    brain._followTarget = follow;
    brain._scenarioContentSwitcher = switcher;
    car.add<ScenarioCutsceneCar>()._carBehaviour = brain;
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    Object& content = frame.levelContent(index);
    for (int number = 1; const auto& pursuer : level.pursuers)
        if (pursuer)
            addPursuer(content, frame.switcher, onRoad(level.from + pursuer->along, pursuer->lane), pursuer->maxSpeed,
                       number++);

    // From above the finish down the road to behind the car, looking back at the police on the way.
    const Vec3 start = onRoad(level.from, +1).position;
    const Vec3 finish = onRoad(level.to, +1).position;
    const Vec3 middle = (finish + start) / 2.f;
    addIntroFlight(
        frame, index,
        {finish + Vec3(-30, 45, 40), middle + Vec3(-25, 25, 0), start + Vec3(-12, 8, -70), start + Vec3(0, 3.5f, -12)},
        {finish, middle, start + Vec3(0, 0, -35), start});
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "ChaseScenario",
        .ScenarioNameUIKey = "Scenario/Chase/Name",
        .LocationAnalyticsName = "chase",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "ChaseScenarioOpen",
    });
    return made;
}

void build() {
    gameplayManager& hub = stones::buildMountainRoad();
    auto& entryPoint = Object::create("Chase").add<ScenarioEntryPoint>();
    ScenarioFrame frame =
        addScenarioFrame(hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .finishWidth = 12});
    for (int index = 0; const Level& level : levels)
        addLevel(frame, index++, level);
}

} // namespace content::chase
