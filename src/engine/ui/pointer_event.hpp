#pragma once

#include "engine/core/object.hpp"

namespace engine {

/// A finger on the screen, or the mouse with its left button. Positions are in screen pixels, y up.
struct PointerEvent {
    static constexpr int mouseId = -1;

    int pointerId = mouseId;
    Vec2 position;
    Vec2 delta; ///< Since the last frame.
    Vec2 pressPosition;
    Vec2 scroll;           ///< Notches of the wheel in this frame; y is positive away from the player.
    bool dragging = false; ///< A drag has begun and not yet ended.
    Ref<Object> over;      ///< The object of the top graphic under it.
    Ref<Object> pressed;   ///< The object that took the press.
};

// A component takes pointer events by inheriting these publicly. An event starts at the top graphic under the pointer
// and bubbles up to the first object with a running handler of its kind, where every such handler gets it.

class PressHandler {
public:
    virtual void onPointerDown(const PointerEvent&) {}
    /// For the pressed object, wherever the pointer is; also when another object takes the press over as a drag.
    virtual void onPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class ClickHandler {
public:
    /// Pressed and released over the same object.
    virtual void onPointerClick(const PointerEvent&) = 0;

protected:
    ~ClickHandler() = default;
};

class DragHandler {
public:
    virtual void onBeginDrag(const PointerEvent&) {}
    /// In each frame in which the pointer moves, wherever it is.
    virtual void onDrag(const PointerEvent&) = 0;
    /// Only after a drag.
    virtual void onEndDrag(const PointerEvent&) {}
    /// False starts the drag at the first movement.
    virtual bool waitsForDragThreshold() const { return true; }

protected:
    ~DragHandler() = default;
};

/// Unlike the others, this reaches every object from the graphic up.
class HoverHandler {
public:
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class ScrollHandler {
public:
    virtual void onScroll(const PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

/// Takes the presses, clicks and drags on its object and raises them as events.
class EventTrigger : public Component,
                     public PressHandler,
                     public ClickHandler,
                     public DragHandler,
                     public HoverHandler {
public:
    Event<const PointerEvent&> pointerDown, pointerUp, pointerClick;
    Event<const PointerEvent&> beginDrag, drag, endDrag;
    Event<const PointerEvent&> pointerEnter, pointerExit;

private:
    void onPointerDown(const PointerEvent& event) override { pointerDown.raise(event); }
    void onPointerUp(const PointerEvent& event) override { pointerUp.raise(event); }
    void onPointerClick(const PointerEvent& event) override { pointerClick.raise(event); }
    void onBeginDrag(const PointerEvent& event) override { beginDrag.raise(event); }
    void onDrag(const PointerEvent& event) override { drag.raise(event); }
    void onEndDrag(const PointerEvent& event) override { endDrag.raise(event); }
    void onPointerEnter(const PointerEvent& event) override { pointerEnter.raise(event); }
    void onPointerExit(const PointerEvent& event) override { pointerExit.raise(event); }
};

} // namespace engine
