#include "framework/dialogs/canvas_constructor.hpp"

#include "engine/core/object.hpp"

namespace qtx {

using namespace engine;

RectTransform& CanvasConstructor::CreateCanvas(std::string nameObj, Canvas::Space renderMode, int sortingOrder) {
    Object& object = Object::create(std::move(nameObj));
    RectTransform& rect = object.add<RectTransform>();
    object.add<Canvas>(renderMode).setSortOrder(sortingOrder);
    object.add<CanvasScaler>();
    return rect;
}

} // namespace qtx
