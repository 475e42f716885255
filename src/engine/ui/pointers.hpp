#pragma once

#include "engine/ui/pointer_event.hpp"

namespace engine {

/// Sends touches and the mouse to the interface, early in each frame. The first canvas starts it.
class Pointers {
public:
    /// Does nothing if it runs already.
    static void start();
    /// Switching it off lets go of everything that is pressed, without a click.
    static void setEnabled(bool enabled);
    static bool isEnabled();

    /// Pixels that a pointer must move for a press to become a drag; 10 unless set.
    static void setDragThreshold(float pixels);
    static float dragThreshold();

    /// Whether the mouse or any finger is on a graphic that takes pointers.
    static bool isOverInterface();
    /// The same for one finger, by its id, or for `PointerEvent::mouseId`.
    static bool isOverInterface(int pointerId);

    /// The object of the top graphic that takes pointers at a pixel, or null.
    static Object* objectAt(Vec2 screenPoint);
    /// All of them, from the top down.
    static std::vector<Object*> objectsAt(Vec2 screenPoint);
    /// The nearest object from `object` up that answers a press, a click or a drag, or null: the one that a touch on
    /// `object` works.
    static Object* controlOf(Object* object);
    /// The control that a touch at a pixel works, or null.
    static Object* controlAt(Vec2 screenPoint) { return controlOf(objectAt(screenPoint)); }

    /// Raised for every press, also one on nothing, before any handler hears of it.
    static Event<const PointerEvent&>& anyPress();

    /// The object that the interface has singled out, or null. It stays so until it is set again, and empties itself
    /// when its object is destroyed; a press does not change it.
    static Object* selected();
    /// Null clears it.
    static void setSelected(Object* object);
};

} // namespace engine
