/*
 * Destroys objects and components for the agents, sparing the service container, and looks up
 * their prefabs with a warning when one is missing.
 */
#include "framework/services/agent_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "framework/services/catched_exception.hpp"

namespace qtx {

using namespace engine;

void Agent::Destroy(Object& object, float delay) {
    if (ServiceContainer::isContainer(object))
        Log::error("It is impossible to destroy a service container!");
    else
        object.destroy(delay);
}

void Agent::Destroy(Component& component, float delay) {
    // A delay of zero or less destroys the component at once; a positive one goes through a
    // delayed call.
    if (delay > 0)
        component.callAfter(delay, &Component::destroy);
    else
        component.destroy();
}

Prefab Agent::findPrefab(const std::type_info& agentType, std::string_view path) {
    Prefab prefab = Resources::prefab(path);
    if (!prefab)
        Log::warning("{}: Prefab not found to path {}", shortTypeName(agentType), path);
    return prefab;
}

} // namespace qtx
