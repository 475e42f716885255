#include "content/register_all.hpp"

#include "content/cars/driving_assets.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/collision_layers.hpp"
#include "content/context/context_prefab.hpp"
#include "content/context/garage_tables.hpp"
#include "content/language_tables.hpp"
#include "content/project_settings.hpp"
#include "content/screens/ad_placeholders.hpp"
#include "content/screens/fade_screen.hpp"
#include "content/screens/loading_screen.hpp"

namespace content {
namespace {

/// Scenes get their indices in this order.
constexpr void (*registrars[])() = {
    &registerProjectSettings, &registerCollisionLayers, &registerAdPlaceholders, &registerInitScene,
    &registerGameContext,     &registerGarageTables,    &registerFadeScreen,     &registerLanguageTables,
    &registerLoadingScreen,   &registerDrivingAssets,   &registerPlayerCars,
};

} // namespace

void registerAll() {
    for (const auto registrar : registrars)
        registrar();
}

} // namespace content
