/*
 * Creates one shared object and one canvas on demand and places instantiated prefabs under them.
 * Each accessor runs its check before it dereferences the reference, so callers need no set-up
 * call.
 */
#include "framework/services/service_container.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/dialogs/canvas_constructor.hpp"

namespace qtx {

using namespace engine;

Object& ServiceContainer::gameObject() {
    CheckContainer();
    return *container;
}

RectTransform& ServiceContainer::canvas() {
    CheckCanvas();
    return *canvas_container;
}

Object& ServiceContainer::canvasObject() {
    return canvas().object();
}

void ServiceContainer::CheckContainer() {
    if (container)
        return;
    container = Object::create("ServiceContainer");
    container->keepAcrossScenes();
}

void ServiceContainer::CheckCanvas() {
    // The container must exist first, since the new canvas is attached to it below.
    CheckContainer();
    if (canvas_container)
        return;
    canvas_container = CanvasConstructor::CreateCanvas("ServiceCanvas", Canvas::Space::Overlay, canvasSortingOrder);
    // As a child of the container, which is kept across scenes, the canvas stays through scene
    // changes too.
    canvas_container->transform().setParent(&container->transform(), Transform::Keep::LocalPose);
}

Object& ServiceContainer::Instantiate(const Prefab& prefab) {
    return prefab.instantiate(&gameObject().transform());
}

Object& ServiceContainer::InstantiateUI(const Prefab& prefab, bool placeFirst) {
    Object& copy = prefab.instantiate(&canvas().transform());
    if (placeFirst)
        copy.transform().setAsFirstSibling();
    return copy;
}

} // namespace qtx
