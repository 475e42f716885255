#pragma once

#include "framework/services/service_container.hpp"

namespace qtx {

/// What all agents share, whatever their type.
class Agent : public engine::Component {
public:
    /// Destroys `object` after `delay` game seconds, unless it is the service container.
    static void Destroy(engine::Object& object, float delay = 0);
    static void Destroy(engine::Component& component, float delay = 0);

protected:
    /// Warns in the name of `agentType` if there is no prefab at `path`.
    static engine::Prefab findPrefab(const std::type_info& agentType, std::string_view path);
};

/// A service of which there is one, made on demand and kept across scenes. `T` is the deriving class; a second `T`
/// removes itself when it is created.
template <class T>
class AgentObject : public Agent {
public:
    /// Empty until something has needed the agent.
    static engine::Ref<T> Instance() { return agent; }

    /// Adds the agent to the service container if there is none.
    static T& CheckAgent() {
        if (!agent)
            agent = ServiceContainer::AddComponent<T>();
        return *agent;
    }

    /// Makes the agent from a prefab if there is none. False, with a warning, if the prefab is missing.
    static bool CheckAgent(std::string_view prefab_path) {
        return checkFromPrefab(prefab_path, ServiceContainer::Instantiate);
    }

    /// The same under the service canvas; `placeFirst` draws it beneath the other agents.
    static bool CheckUIAgent(std::string_view prefab_path, bool placeFirst) {
        return checkFromPrefab(prefab_path, [placeFirst](const engine::Prefab& prefab) {
            ServiceContainer::InstantiateUI(prefab, placeFirst);
        });
    }

protected:
    static inline engine::Ref<T> agent;

private:
    /// Stands in for `onCreate`, and runs only on the one that became the agent.
    virtual void onAgentCreate() {}

    void onCreate() final {
        if (agent && agent.get() != this) {
            destroyNow();
            return;
        }
        agent = static_cast<T*>(this);
        onAgentCreate();
    }

    static bool checkFromPrefab(std::string_view path, auto instantiate) {
        if (agent)
            return true;
        const engine::Prefab prefab = findPrefab(typeid(T), path);
        if (prefab)
            instantiate(prefab);
        return static_cast<bool>(prefab);
    }
};

} // namespace qtx
