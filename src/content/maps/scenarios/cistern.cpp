#include "content/maps/scenarios/cistern.hpp"

#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"

namespace content::cistern {

using namespace engine;
using namespace game;

namespace {

/// Gates of two tanks lying along the way, evenly spaced from `first` to `last` metres from the start.
struct Level {
    int gates;
    float gap; ///< Metres between the tanks of a gate.
    float first;
    float last;
};

constexpr std::array<Level, levelCount> levels{{
    {2, 7, 40, 85},
    {3, 6, 30, 95},
    {4, 5, 25, 100},
    {5, 4.4f, 22, 108},
    {6, 3.8f, 20, 112},
}};

constexpr float tankRadius = 1.25f; ///< Of the kit's fuel tank.
constexpr float tankCell = 0.6f;    ///< Metres: coarser than a lone tank's, for a dozen of them in view.
constexpr float finishAt = 128;     ///< Metres from the start.
constexpr Color colors[] = {Livery::white, Livery::orange, Livery::red, Livery::teal};

/// At the pad's west edge, where its way in is, facing east across it.
const Place start{gridmap::skidPadCenter + Vec3(-gridmap::skidPadRadius + 8, 0, 0), 90};

std::vector<LevelPlaces> levelPlaces() {
    return std::vector<LevelPlaces>(levelCount, {start, start.moved({0, 0, finishAt})});
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    Object& content = frame.levelContent(index);
    const float step = level.gates > 1 ? (level.last - level.first) / static_cast<float>(level.gates - 1) : 0;
    for (int gate = 0; gate < level.gates; ++gate) {
        const float along = level.first + step * static_cast<float>(gate);
        for (const float side : {-1.f, 1.f})
            addCistern(content, start.moved({side * (level.gap / 2 + tankRadius), 0, along}),
                       colors[(gate + (side > 0 ? 1 : 0)) % std::size(colors)], tankCell);
    }
    const Vec3 from = start.position;
    const Vec3 to = start.moved({0, 0, finishAt}).position;
    addIntroFlight(frame, index,
                   {to + Vec3(20, 30, 25), (from + to) / 2.f + Vec3(0, 22, 30), from + Vec3(-25, 8, 12),
                    from + Vec3(-12, 3.5f, 0)},
                   {to, (from + to) / 2.f, from + Vec3(20, 0, 0), from});
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "Cistern Scenario",
        .ScenarioNameUIKey = "Scenario/Cistern/Name",
        .LocationAnalyticsName = "cistern",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "CisternScenarioOpen",
    });
    return made;
}

void build() {
    gameplayManager& hub = gridmap::buildProvingGround(false);
    auto& entryPoint = Object::create("Fuel tanks").add<ScenarioEntryPoint>();
    ScenarioFrame frame =
        addScenarioFrame(hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .finishWidth = 14});
    for (int index = 0; const Level& level : levels)
        addLevel(frame, index++, level);
    addStartLights(frame, {{4, 0, 20}});
}

} // namespace content::cistern
