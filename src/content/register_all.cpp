#include "content/register_all.hpp"

#include "content/context/context_prefab.hpp"
#include "content/context/garage_tables.hpp"
#include "content/project_settings.hpp"
#include "content/screens/ad_placeholders.hpp"
#include "engine/core/scene.hpp"

namespace content {
namespace {

void registerInitScene() {
    engine::Scene::define("InitScene", [] {});
}

/// Scenes get their indices in this order.
constexpr void (*registrars[])() = {
    &registerProjectSettings,
    &registerAdPlaceholders,
    &registerInitScene,
    &registerGameContext,
    &registerGarageTables,
};

} // namespace

void registerAll() {
    for (const auto registrar : registrars)
        registrar();
}

} // namespace content
