#include "framework/services/obsoleted_prefab_component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace qtx {

void ObsoletedPrefabComponent::onStart() {
    engine::Log::error("Game object {} on scene {} are obsoleted: {}", name(), engine::Scene::active().name(), comment);
    object().setActive(false);
}

} // namespace qtx
