/*
 * Runs a draggable knob as a dial or a size handle. DialGrip's state says whether and where it is
 * held; each update follows the finger or returns the knob to rest, then publishes the angle and
 * works out the size.
 */
#include "game/hud/rotate_ui.hpp"

#include "engine/ui/rect_transform.hpp"

namespace game {

using namespace engine;

namespace {
// From a stamp's scale to the handle's.
constexpr float originScale = 3;
constexpr float boundsScale = 5;
constexpr float shrinkDivisor = 2;
} // namespace

void rotateUI::recalculateValues(float min, float max, float origin) {
    size = sizeVal = origin * originScale;
    // A size below 1 keeps the unscaled minimum. For min 0.2, max 1 and origin 0.5, size is 1.5,
    // minVal 1, maxVal 5 and sizeAddMax 3.5.
    minVal = size < 1 ? min : min * boundsScale;
    maxVal = max * boundsScale;
    if (!sizerX && !sizerY)
        sizeAddMax = maxVal - sizeVal;
    lowerValue = shrinkDivisor;
}

void rotateUI::setOriginalPos() {
    if (sizer)
        transform().setLocalPosition(Vec3(originalPosition, 0));
    else if (restPosition_)
        object().require<RectTransform>().setAnchoredPosition(*restPosition_);
}

// The order matters: the rest position is read before it is applied, and the distance measured
// after.
void rotateUI::onStart() {
    restPosition_ = object().require<RectTransform>().anchoredPosition();
    setOriginalPos();
    distOriginal = distanceFromCenter();
}

void rotateUI::onUpdate() {
    if (sizer && isMoverHeld())
        return;
    if (steeringWheelPressed) {
        followFinger();
    } else {
        setOriginalPos();
        // Commits the dragged size, so the next drag starts from it.
        if (sizer)
            sizeVal = size;
    }
    input = steeringWheelAngle;
    if (checkRot)
        transform().setEuler({0, 0, -steeringWheelAngle});
    updateSize();
}

void rotateUI::onDisable() {
    steeringWheelPressed = false;
    input = 0;
}

void rotateUI::onPointerDown(const PointerEvent& event) {
    if (!isMoverHeld())
        grip(center->transform().position(), event.position);
}

void rotateUI::followFinger() {
    steeringWheelAngle -= takeTurn();
    if (limited)
        steeringWheelAngle = clamp(steeringWheelAngle, 0, 360);
    transform().setPosition(Vec3(steeringWheelTouchPos, 0));
}

void rotateUI::updateSize() {
    // A knob that rests on its centre, as a mover does, has no distance to compare with.
    if (distOriginal == 0)
        return;
    float distCheck = distanceFromCenter() - distOriginal;
    if (distCheck < 0)
        distCheck /= lowerValue;
    // With sizeVal 1.5, sizeAddMax 3.5 and a resting distance of 100, a pull to 150 gives 3.25.
    size = std::max(std::min(sizeVal + distCheck / distOriginal * sizeAddMax, maxVal), minVal);
}

float rotateUI::distanceFromCenter() const {
    return distance(center->transform().localPosition(), transform().localPosition());
}

} // namespace game
