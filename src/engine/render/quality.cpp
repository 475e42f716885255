/*
 * Holds the table of quality levels and the settings in force. Choosing a level copies its row
 * into `QualityChoice`, so fields changed through `Quality::current` never alter the table.
 */
#include "engine/render/quality.hpp"

#include "engine/core/system.hpp"
#include "engine/math/scalar.hpp"

namespace engine {
namespace {

// Rows follow the order of `levelNames`. Fields left out take the defaults in `Quality`, so the
// empty last row is those defaults, and changing one there changes that level too.
constexpr std::array<Quality, Quality::levelNames.size()> levels{{
    {.pixelLights = 0,
     .shadows = Quality::Shadows::Off,
     .shadowDistance = 30,
     .shadowMapSize = 1024,
     .samples = 0,
     .anisotropy = Quality::Anisotropy::Off,
     .renderScale = 0.75f,
     .detailReach = 0.6f,
     .contactShadowDistance = 20,
     .coarseCasters = true,
     .particleShare = 0.5f},
    {.pixelLights = 2,
     .shadows = Quality::Shadows::Hard,
     .shadowDistance = 40,
     .shadowMapSize = 1024,
     .samples = 0,
     .anisotropy = Quality::Anisotropy::Off,
     .detailReach = 0.8f},
    {},
}};

struct QualityChoice final : System {
    int level = Quality::defaultLevel;
    Quality settings = levels[Quality::defaultLevel];
};

} // namespace

Quality& Quality::current() {
    return engineSystem<QualityChoice>().settings;
}

int Quality::level() {
    return engineSystem<QualityChoice>().level;
}

void Quality::setLevel(int level) {
    QualityChoice& choice = engineSystem<QualityChoice>();
    choice.level = clampInt(level, 0, levels.size() - 1);
    // Choosing the present level again also undoes changes to single fields. With three levels, 7
    // becomes 2 and -1 becomes 0.
    choice.settings = levels[choice.level];
}

} // namespace engine
