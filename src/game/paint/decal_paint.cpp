/*
 * Turns touches on the car into stamps, shapes the current one from the knobs, and repaints the
 * decal layer when stamps are undone or wiped. Outside the garage, each update lets the first
 * finger place or move a stamp, copies the knobs into it, then eases the camera towards it. A
 * stamp stays adjustable until the tab turns to None, which prints it and lets go of it. The two
 * wipe marks decide whether Undo restores a wiped layer or drops the newest stamp.
 */
#include "game/paint/decal_paint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/pointers.hpp"
#include "game/cameras/free/look_pad.hpp"
#include "game/cameras/free/orbit_camera.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/hud/rotate_ui.hpp"
#include "game/paint/color_pickers.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/paint/paint_stamps.hpp"

#include <utility>

namespace game {
namespace {

using namespace engine;

constexpr float focusedSmoothing = 14, wideSmoothing = 7;               // Of the orbit's input.
constexpr float focusedSensitivity = 0.003f, wideSensitivity = 0.0015f; // Of the look pad.
constexpr float zoomReach = 2.25f;                                      // Metres that the zoom slider adds.

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

// Brings an index back into 0 to count - 1 at either end. The added count makes up for % keeping
// the sign: with 5 tiles, -1 gives (-1 + 5) % 5 = 4, and 5 gives 0. An empty list yields 0 instead
// of a division by zero.
int wrapped(int value, int count) {
    return count > 0 ? (value % count + count) % count : 0;
}

/// A press that lands on a control is not a touch on the car; the look pad over the scene does not count.
bool overControl(Vec2 pixel, const Ref<lookpadCanvas>& lookpad) {
    // Without a look pad, whatever object lies on top counts as a control; with nothing under the
    // pixel, the touch goes to the car.
    Object* top = Pointers::objectAt(pixel);
    return top && !(lookpad && top->transform().isUnder(lookpad->transform()));
}

} // namespace

// The showcase roles do nothing without a showcase instance, while decalClick reports through a
// static event and needs none. It sends the tile's place among its siblings, which DecalPaint uses
// to look the tile up again in spritesHolder.
void selectDecalClick::clickN() {
    showcaseStats* showcase = showcaseStats::instance.get();
    const int index = transform().siblingIndex();
    if (customizeClick) {
        if (showcase) {
            showcase->clickSlot(transform().parent()->siblingIndex());
            showcase->clickOpenPreCustomizationSlot();
        }
    } else if (slotClick) {
        if (showcase)
            showcase->clickSlot(index);
    } else if (decalClick) {
        Log::info("N {}", index);
        OnClickDecal.raise(getDecalImage(), index);
    } else if (gameplaySelect) {
        if (showcase)
            showcase->selectCar(n);
    } else if (plusClick) {
        if (showcase)
            showcase->clickOpenPreCustomization();
    }
}

// Reads the picture afresh and keeps it in clickSprite; a tile with no child, or whose first child
// has no SpriteImage, clears it and returns null.
std::shared_ptr<Sprite> selectDecalClick::getDecalImage() {
    const SpriteImage* picture =
        transform().childCount() > 0 ? transform().child(0).object().get<SpriteImage>() : nullptr;
    clickSprite = picture ? picture->sprite() : nullptr;
    return clickSprite;
}

// The picture that the body paint holds at this moment is the one clickOriginal later puts back.
void DecalPaint::getMatData(paintHolder& holder) {
    originalMat = holder.bodyPaint;
    originalTexture = originalMat ? originalMat->getTexture("_Decal") : nullptr;
}

// Both events are static and outlive this component, so each add here must be paired with a remove
// in onDisable.
void DecalPaint::onEnable() {
    CustomizationButton::OnClick.add(this, &DecalPaint::onTab);
    selectDecalClick::OnClickDecal.add(this, &DecalPaint::setCurDecal);
}

void DecalPaint::onDisable() {
    CustomizationButton::OnClick.remove(this, &DecalPaint::onTab);
    selectDecalClick::OnClickDecal.remove(this, &DecalPaint::setCurDecal);
}

// The pickers stay subscribed from start to destruction, even while the component is disabled.
// Both feed one handler, so either of them colours the latest stamp.
void DecalPaint::onStart() {
    for (const Ref<QuadPaletteColorPicker>& picker : {_decalColorPicker, _textColorPicker})
        if (picker)
            picker->ColorChanged.add(this, &DecalPaint::SetPickerDecalColorDecals);
    if (!_isGarage)
        updateSpritesBar();
}

void DecalPaint::onDestroy() {
    for (const Ref<QuadPaletteColorPicker>& picker : {_decalColorPicker, _textColorPicker})
        if (picker)
            picker->ColorChanged.remove(this, &DecalPaint::SetPickerDecalColorDecals);
}

void DecalPaint::onTab(PaintType type) {
    _paintType = type;
    if (type == PaintType::None && curSpriteDecal)
        asignNewDecal();
}

// The order matters: raycasting may add a stamp or move newDecalPosition, and the knobs and the
// camera then work from that in the same update.
void DecalPaint::onUpdate() {
    if (_isGarage)
        return;
    raycasting();
    spritePainting();
    targetCamChanging();
}

void DecalPaint::raycasting() {
    if ((_paintType != PaintType::Decals && _paintType != PaintType::Text) ||
        _subPaintType() == SubPaintType::SelectDecals)
        return;
    const std::span<const Touch> pointers = Input::pointers();
    if (pointers.empty())
        return;
    const Touch& finger = pointers.front();
    // Handled before the ray is cast, so a finger that began on the car and slid off it still
    // releases the mover and renews the focus.
    if (finger.isOver()) {
        if (wasPressedOnCar) {
            if (decalMover)
                decalMover->steeringWheelPressed = false;
            setFocus(true);
        }
        wasPressedOnCar = false;
        return;
    }
    if (!cam || !combineCollider)
        return;
    const std::optional<RayHit> hit = combineCollider->raycast(cam->screenRay(finger.position), rayLength);
    if (!hit)
        return;
    // Runs in whatever phase the touch is in, so the stamp follows the finger for as long as the
    // mover is held.
    if (decalMover && decalMover->steeringWheelPressed) {
        newDecalPosition = hit->point;
        for (const Ref<Transform>& stamp : {curSprite, curText})
            if (stamp)
                placeAt(*stamp, hit->point, hit->normal);
    }
    if (finger.phase != TouchPhase::Began || overControl(finger.position, lookpad))
        return;
    // With a stamp already in focus, a touch adds nothing; it just sets wasPressedOnCar, and the
    // lift then renews the focus.
    if (!nowTargetFocusedDecal) {
        newDecalPosition = hit->point;
        if (_paintType == PaintType::Text)
            addText();
        else
            addSprite();
        if (curSprite)
            placeAt(*curSprite, hit->point, hit->normal);
        if (decalMover)
            decalMover->steeringWheelPressed = false;
        setFocus(true);
    }
    // Must come after setFocus, which clears it.
    wasPressedOnCar = true;
}

void DecalPaint::placeAt(Transform& stamp, Vec3 point, Vec3 normal) const {
    // Upright as the player looks at it, and so never upside down on a bonnet seen from the front.
    const Vec3 up = cam ? cam->transform().rotation() * Axis::up : Axis::up;
    stamp.setPosition(point);
    stamp.setRotation(lookRotation(-normal, up));
}

// Once a commit has emptied curSprite, the knobs no longer change the printed stamp, although
// curSpriteDecal still refers to it.
void DecalPaint::spritePainting() {
    if (_paintType != PaintType::Decals && _paintType != PaintType::Text) {
        wasPressedOnCar = false;
        return;
    }
    if (!curSprite || !curSpriteDecal)
        return;
    StampDecal& decal = *curSpriteDecal;
    if (decalRotator)
        decal.angle = decalRotator->steeringWheelAngle;
    if (decalSizer)
        decal.radius = decalSizer->size;
    const float x = decalSizerX ? decalSizerX->size : 1, y = decalSizerY ? decalSizerY->size : 1;
    // The sign carries the mirroring: sizes 1.5 and 1 with flipX set give (-1.5, 1, 1). A missing
    // sizer counts as 1.
    decal.scale = {decal.flipX ? -x : x, decal.flipY ? -y : y, 1};
}

void DecalPaint::targetCamChanging() {
    const float zoom = zoomSlider ? zoomSlider->value() : 0;
    // A slider at 0, or none, gives 2.25 + 3 = 5.25, the same as wideDistance; 0.5 gives 4.125 and
    // 1 gives 3.
    zoomDistance = (1 - zoom) * zoomReach + 3;
    if (orbitCam)
        orbitCam->distance =
            _paintType == PaintType::Decals || _paintType == PaintType::Text ? zoomDistance : wideDistance;
    // While the mover is held, the target and the field of view stand still. Otherwise the camera
    // would chase newDecalPosition, which raycasting moves with the finger, and the next ray would
    // start from a shifted view.
    const bool moverHeld = decalMover && decalMover->steeringWheelPressed;
    if (nowTargetFocusedDecal && moverHeld)
        return;
    const Vec3 aim = nowTargetFocusedDecal ? newDecalPosition : Vec3(0);
    const float field = nowTargetFocusedDecal ? focusedField : mainField;
    const float dt = Time::delta();
    // newDecalRef and refField carry the speed of the easing from one update to the next, so they
    // must outlive the call.
    if (targetCam)
        targetCam->setPosition(smoothDamp(targetCam->position(), aim, newDecalRef, newDecalDamp, dt));
    if (cam)
        cam->fieldOfView = smoothDamp(cam->fieldOfView, field, refField, dampField, dt);
}

void DecalPaint::setFocus(bool on) {
    wasPressedOnCar = false;
    nowTargetFocusedDecal = on;
    if (orbitCam)
        orbitCam->inputSmoothing = on ? focusedSmoothing : wideSmoothing;
    if (lookpad)
        lookpad->sensitivity = on ? focusedSensitivity : wideSensitivity;
    show(decalRotatorObj, on);
    show(decalMoverObj, on);
    for (const Ref<Object>& other : decalChangeOthObj)
        show(other, on);
    if (on)
        return;
    // Losing focus brings the default movers back in place of the XY ones, so the next stamp
    // starts with them even if clickChangeXYDecal was used.
    show(xyMoversGroup, false);
    show(defMoversGroup, true);
    for (const Ref<rotateUI>& sizer : {decalSizer, decalSizerX, decalSizerY})
        if (sizer)
            sizer->setOriginalPos();
}

// Prints the stamp, then empties curSprite so that the knobs let go of it. curSpriteDecal is kept,
// so a colour or picture chosen later still goes to this stamp until another is added.
void DecalPaint::asignNewDecal() {
    if (curSpriteHit)
        curSpriteHit->PrintOnce();
    setFocus(false);
    curSprite = {};
    curText = {};
    curTextDecal = {};
}

void DecalPaint::addSprite() {
    addStamp(decalStampPath, true);
}

void DecalPaint::addText() {
    addStamp(textStampPath, false);
}

// Text stamps go into curSprite and curSpriteDecal as well, so moving, sizing and undoing treat
// both kinds alike.
void DecalPaint::addStamp(const char* path, bool picture) {
    show(undoBtn, true);
    // Once something is placed on a wiped layer, the hidden stamps are deleted and Undo goes back
    // to removing one stamp at a time.
    settlePending();
    Object& stamp = Resources::prefab(path).instantiate();
    auto& decal = stamp.require<StampDecal>();
    auto& hit = stamp.require<StampHit>();
    hit.paintable = paintableTexture;
    hit.decal = decal;
    if (picture && curDecalImage)
        decal.texture = curDecalImage->texture;
    if (auto* text = stamp.get<StampText>())
        text->source = stampText;
    curSpriteDecal = decal;
    curSpriteHit = hit;
    curSprite = stamp.transform();
    allSprites.push_back(decal);
}

void DecalPaint::settlePending() {
    if (!clickedClear && !clickedOriginal)
        return;
    deleteAllUnusedDecals();
    clickedClear = clickedOriginal = false;
}

void DecalPaint::deleteAllUnusedDecals() {
    // Goes from the back, so erasing shifts just the entries already visited: with B and C hidden
    // in A, B, C, index 2 goes first, then index 1.
    for (auto entry = allSprites.size(); entry-- > 0;)
        if (allSprites[entry] && !allSprites[entry]->object().isActive()) {
            allSprites[entry]->object().destroy();
            allSprites.erase(allSprites.begin() + static_cast<std::ptrdiff_t>(entry));
        }
}

// Leaves the painted layer alone: a caller must clear the paintable texture afterwards, or the
// stamp's print would remain.
void DecalPaint::removeNewest() {
    if (allSprites.empty())
        return;
    if (const Ref<StampDecal> newest = allSprites.back()) {
        newest->object().setActive(false);
        newest->object().destroy();
    }
    setFocus(false);
    allSprites.pop_back();
}

// Shared by Clear and Original, which differ in their starting picture and in the mark they set.
// The marks are references to the two members, and at most one is true afterwards.
void DecalPaint::wipe(const TexturePtr& startPicture, bool& mark, bool& otherMark) {
    removeNewest();
    show(undoBtn, true);
    if (renderMat)
        preClearTexture = renderMat->mainTexture();
    // Only the other kind of wipe settles the stamps it hid: a second Clear leaves them for Undo to bring back.
    if (std::exchange(otherMark, false))
        deleteAllUnusedDecals();
    mark = true;
    if (renderMat)
        renderMat->setMainTexture(startPicture);
    // Hidden rather than destroyed, so that clickUndo can show and print them again.
    for (const Ref<StampDecal>& stamp : allSprites)
        if (stamp)
            stamp->object().setActive(false);
    if (paintableTexture)
        paintableTexture->Clear();
}

void DecalPaint::clickClear() {
    wipe(clearTexture, clickedClear, clickedOriginal);
}

void DecalPaint::clickOriginal() {
    wipe(originalTexture, clickedOriginal, clickedClear);
}

// Goes in the order of placing, so that stamps overlap as they did before.
void DecalPaint::showAndPrintAll() {
    for (const Ref<StampDecal>& stamp : allSprites)
        if (stamp) {
            stamp->object().setActive(true);
            stamp->object().require<StampHit>().PrintOnce();
        }
}

// After a wipe, this restores the starting picture and the hidden stamps without dropping one.
// Otherwise it drops the newest stamp, clears the layer and prints the rest again, since a single
// print cannot be lifted out of the painted texture.
void DecalPaint::clickUndo() {
    if (clickedClear || clickedOriginal) {
        clickedClear = clickedOriginal = false;
        if (renderMat)
            renderMat->setMainTexture(preClearTexture);
        if (paintableTexture)
            paintableTexture->Clear();
        showAndPrintAll();
        return;
    }
    if (!allSprites.empty()) {
        removeNewest();
        if (paintableTexture)
            paintableTexture->Clear();
        for (const Ref<StampDecal>& stamp : allSprites)
            if (stamp && stamp->object().isActive())
                stamp->object().require<StampHit>().PrintOnce();
    } else {
        Log::info("no sprites");
    }
    // An undone wipe returns earlier, so the button stays up there.
    if (allSprites.empty())
        show(undoBtn, false);
}

// A null sprite leaves the stamp's texture alone. Where there are tiles, updateSpritesBar looks
// the picture up again by index, so the index must be a position in spritesHolder.
void DecalPaint::setCurDecal(const SpritePtr& sprite, int index) {
    curDecalN = index;
    curDecalImage = sprite;
    // Before the first stamp there is none to give the picture to.
    if (curSpriteDecal && sprite)
        curSpriteDecal->texture = sprite->texture;
    OnSelectDecal.raise();
    updateSpritesBar();
}

// Moves the choice one tile down the list and round from the first to the last: with 5 tiles, 0
// becomes 4.
void DecalPaint::clickNextSpriteBar() {
    curDecalN = wrapped(curDecalN - 1, tileCount());
    updateSpritesBar();
}

void DecalPaint::clickPrevSpriteBar() {
    curDecalN = wrapped(curDecalN + 1, tileCount());
    updateSpritesBar();
}

void DecalPaint::clickFlipXDecal() {
    for (const Ref<StampDecal>& decal : {curSpriteDecal, curTextDecal})
        if (decal)
            decal->FlipX();
}

void DecalPaint::clickFlipYDecal() {
    for (const Ref<StampDecal>& decal : {curSpriteDecal, curTextDecal})
        if (decal)
            decal->FlipY();
}

void DecalPaint::clickChangeXYDecal() {
    show(xyMoversGroup, true);
    show(defMoversGroup, false);
}

void DecalPaint::clickAsignXYDecal() {
    show(xyMoversGroup, false);
    show(defMoversGroup, true);
}

void DecalPaint::SetPickerDecalColorDecals(Color color) {
    pickerColorDecals = color;
    if (curSpriteDecal)
        curSpriteDecal->color = color;
}

int DecalPaint::tileCount() const {
    return spritesHolder ? spritesHolder->childCount() : 0;
}

// Gives null for an index off the list or a child that is no selectDecalClick.
DecalPaint::SpritePtr DecalPaint::tilePicture(int index) const {
    if (index < 0 || index >= tileCount())
        return nullptr;
    auto* tile = spritesHolder->child(index).object().get<selectDecalClick>();
    return tile ? tile->getDecalImage() : nullptr;
}

// Also hands the current picture to the latest stamp, so stepping through the bar changes that
// stamp's texture. With a single tile, all three places show it; without tiles, curDecalImage
// stays as it was.
void DecalPaint::updateSpritesBar() {
    const int count = tileCount();
    if (count == 0)
        return;
    curDecalImage = tilePicture(curDecalN);
    if (curSpriteDecal && curDecalImage)
        curSpriteDecal->texture = curDecalImage->texture;
    const std::array<SpritePtr, 3> shown{tilePicture(wrapped(curDecalN - 1, count)), curDecalImage,
                                         tilePicture(wrapped(curDecalN + 1, count))};
    for (int place = 0; place < 3; ++place)
        if (spritesBar[place])
            spritesBar[place]->setSprite(shown[place]);
}

} // namespace game
