#include "framework/services/service_container.hpp"

namespace qtx {

using namespace engine;

Object& ServiceContainer::gameObject() {
    CheckContainer();
    return *container;
}

void ServiceContainer::CheckContainer() {
    if (container)
        return;
    container = Object::create("ServiceContainer");
    container->keepAcrossScenes();
}

Object& ServiceContainer::Instantiate(const Prefab& prefab) {
    return prefab.instantiate(&gameObject().transform());
}

} // namespace qtx
