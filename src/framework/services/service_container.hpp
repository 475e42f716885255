#pragma once

#include "engine/core/prefab.hpp"

namespace engine {
class RectTransform;
}

namespace qtx {

/// The home of the agents: the object "ServiceContainer", which outlives every scene, and under it the overlay
/// "ServiceCanvas" for the agents that have a face. Each is made when first needed.
class ServiceContainer {
public:
    static constexpr int canvasSortingOrder = 32766;

    static engine::Object& gameObject();
    static engine::RectTransform& canvas();
    static void CheckContainer();
    static void CheckCanvas();
    static bool isContainer(const engine::Object& object) { return container == &object; }

    template <class T>
    static T& AddComponent() {
        return gameObject().add<T>();
    }
    template <class T>
    static T& AddComponentUI() {
        return canvasObject().add<T>();
    }

    static engine::Object& Instantiate(const engine::Prefab& prefab);
    /// `placeFirst` draws it beneath what the canvas already holds.
    static engine::Object& InstantiateUI(const engine::Prefab& prefab, bool placeFirst);

private:
    static engine::Object& canvasObject();

    static inline engine::Ref<engine::Object> container;
    static inline engine::Ref<engine::RectTransform> canvas_container;
};

} // namespace qtx
