/*
 * Scrolls by changing the content's anchored position, whether for a drag, the wheel, a scrollbar
 * or reveal(). A drag moves the content directly while onLateUpdate() measures its velocity, and
 * after the release coast() uses that up. All limits rest on overshoot(), which compares
 * contentBounds() with the viewport. announce() updates the scrollbars and raises `scrolled`, but
 * only when either rectangle has changed. Layout is flushed before late updates, reveal() and
 * setPosition() measure, as old sizes would give wrong ends.
 */
#include "engine/ui/controls/scroll_view.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/layout/layout.hpp"

namespace engine {
namespace {

constexpr float springTime = 0.1f;      // Seconds.
constexpr float restSpeed = 2;          // Units per second.
constexpr float restDistance = 0.01f;   // Units.
constexpr float flingResponse = 20;     // Per second: how fast the fling speed follows the finger.
constexpr float shortestHandle = 0.08f; // A share of the scrollbar.

/// How far content follows a pull past its end: ever less, and never by the whole view.
float stretch(float pull, float viewSize) {
    constexpr float give = 0.55f;
    // In a view of 100, a pull of 100 moves the content by about 35 and a pull of 200 by about 52.
    return viewSize > 0 ? (1 - 1 / (std::abs(pull) * give / viewSize + 1)) * viewSize * signOf(pull) : 0;
}

} // namespace

void ScrollView::setScrollbar(int axis, Scrollbar& scrollbar) {
    if (scrollbars_.at(axis))
        scrollbars_[axis]->changed.removeAll(this);
    scrollbars_[axis] = scrollbar;
    scrollbar.changed.add(this, [this, axis](float position) { setPosition(axis, position); });
    // Forgetting the last view makes the next announce() bring the new bar up to date.
    shownView_ = {};
}

/// In the viewport's space, and grown about the content's pivot to be no smaller than the viewport.
Rect ScrollView::contentBounds() const {
    // Local poses keep the answer right while a panel above is scaled to nothing.
    Rect bounds = content->bounds();
    for (const Transform* at = &content->transform(); at && at != &view().transform(); at = at->parent()) {
        const Vec2 scale = at->localScale();
        const Vec2 origin = at->localPosition();
        bounds = {origin + bounds.min * scale, origin + bounds.max * scale};
    }
    // Content of height 60 in a view of 100 falls short by 40. With a pivot of 1 it all goes
    // below, so the content rests at the top without counting as overshot.
    const Vec2 shortfall = glm::max(view().size() - bounds.size(), Vec2(0));
    return {bounds.min - shortfall * content->pivot(), bounds.max + shortfall * (1.f - content->pivot())};
}

/// How far past its ends the content would be after `shift`.
Vec2 ScrollView::overshoot(Vec2 shift) const {
    const Rect bounds = contentBounds();
    const Rect& window = view().bounds();
    const Vec2 past =
        glm::max(bounds.min + shift - window.min, Vec2(0)) + glm::min(bounds.max + shift - window.max, Vec2(0));
    return past * freeAxes();
}

void ScrollView::shiftContent(Vec2 shift) {
    if (shift != Vec2(0))
        content->setAnchoredPosition(content->anchoredPosition() + shift);
}

void ScrollView::shiftWithinEnds(Vec2 shift) {
    velocity = {};
    // Taking off the overshoot stops the content at its end, and also brings back content that was
    // already past it.
    shiftContent(shift * freeAxes() - overshoot(shift));
}

Vec2 ScrollView::normalizedPosition() const {
    Vec2 position{0, 1};
    if (!content)
        return position;
    const Rect bounds = contentBounds();
    for (const int axis : {0, 1})
        if (const float hidden = (bounds.size() - view().size())[axis]; hidden > restDistance)
            position[axis] = (view().bounds().min - bounds.min)[axis] / hidden;
    return position;
}

void ScrollView::setPosition(int axis, float position) {
    if (!content)
        return;
    Layout::flush();
    const Rect bounds = contentBounds();
    Vec2 shift;
    // The inverse of normalizedPosition(): the shift that puts the wanted share of the hidden
    // length before the window.
    shift[axis] = (view().bounds().min - bounds.min - (bounds.size() - view().size()) * clamp01(position))[axis];
    velocity[axis] = 0;
    shiftContent(shift);
    announce();
}

void ScrollView::reveal(const RectTransform& item) {
    if (!content)
        return;
    Layout::flush();
    const Rect bounds = item.boundsIn(&view().transform());
    const Rect& window = view().bounds();
    shiftWithinEnds(glm::max(window.min - bounds.min, Vec2(0)) + glm::min(window.max - bounds.max, Vec2(0)));
}

void ScrollView::onDisable() {
    dragger_.reset();
    velocity = {};
}

void ScrollView::onLateUpdate() {
    if (!content)
        return;
    Layout::flush();
    const float dt = Time::unscaledDelta();
    // Smoothed, so that one uneven frame does not decide the fling. At 60 frames per second each
    // step goes a third of the way to the latest speed.
    if (dragger_)
        velocity = lerp(velocity, (content->anchoredPosition() - lastPosition_) / dt, dt * flingResponse);
    else
        coast(dt);
    lastPosition_ = content->anchoredPosition();
    announce();
}

void ScrollView::coast(float dt) {
    const Vec2 past = overshoot();
    Vec2 shift;
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        // An axis past its end springs back; otherwise its speed decays. At a speedKept of 0.135,
        // 1000 units per second become 135 after a second, and speeds of 2 or less drop to 0.
        if (elastic && std::abs(past[axis]) > restDistance) {
            shift[axis] = smoothDamp(past[axis], 0, speed, springTime, dt) - past[axis];
        } else if (speed != 0) {
            speed = std::abs(speed) > restSpeed ? speed * std::pow(speedKept, dt) : 0;
            shift[axis] = speed * dt;
        }
    }
    if (!elastic && overshoot(shift) != Vec2(0))
        shiftWithinEnds(shift);
    else
        shiftContent(shift * freeAxes());
}

void ScrollView::announce() {
    const Rect bounds = contentBounds();
    if (bounds == shownContent_ && view().bounds() == shownView_)
        return;
    // Stored before bars and listeners are told, so a nested call with the same bounds returns
    // early.
    shownContent_ = bounds;
    shownView_ = view().bounds();
    const Vec2 position = normalizedPosition();
    for (const int axis : {0, 1}) {
        if (const Ref<Scrollbar>& bar = scrollbars_[axis]) {
            const float inView = view().size()[axis];
            const float all = bounds.size()[axis];
            // A view of 100 on content of 400 gives a handle of 0.25; on 5000 the share would be
            // 0.02, so 0.08 is used.
            bar->show(position[axis], std::max(inverseLerp(0, all, inView), shortestHandle));
            if (hidesIdleScrollbars)
                bar->object().setActive(all > inView + restDistance);
        }
    }
    scrolled.raise(position);
}

void ScrollView::onBeginDrag(const PointerEvent& event) {
    // Taking off the delta gives the point before this move, so the first movement is not lost.
    const std::optional<Vec2> point = view().screenToLocal(event.position - event.delta);
    if (!content || !point)
        return;
    dragger_ = event.pointerId;
    grabPoint_ = *point;
    grabPosition_ = lastPosition_ = content->anchoredPosition();
}

void ScrollView::onDrag(const PointerEvent& event) {
    const std::optional<Vec2> point = view().screenToLocal(event.position);
    if (dragger_ != event.pointerId || !content || !point)
        return;
    // Measured from the grab and not from the previous event, so the damping past an end does not
    // add up from one event to the next.
    Vec2 shift = (grabPosition_ + *point - grabPoint_ - content->anchoredPosition()) * freeAxes();
    const Vec2 past = overshoot(shift);
    shift -= past;
    if (elastic)
        shift += Vec2(stretch(past.x, view().size().x), stretch(past.y, view().size().y));
    shiftContent(shift);
}

void ScrollView::onEndDrag(const PointerEvent& event) {
    if (dragger_ == event.pointerId)
        dragger_.reset();
}

void ScrollView::onScroll(const PointerEvent& event) {
    if (!content)
        return;
    // An ordinary wheel also works a list that only runs sideways.
    const Vec2 notches = vertical ? -event.scroll : Vec2(event.scroll.y - event.scroll.x, 0);
    shiftWithinEnds(notches * wheelStep);
}

} // namespace engine
