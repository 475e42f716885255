/*
 * Turns each frame's touches and mouse state into calls on the handler components of interface
 * objects. PointerSystem keeps one Pointer per id; follow drives the fingers and the held mouse,
 * followMouse the free mouse. A Pointer must be moved before it is pressed, since moveTo finds the
 * object under it and press picks its targets from there. These targets stay until release, unless
 * a drag takes the press over. The functions of Pointers work on the same shared system or search
 * the canvas sheets directly.
 */
#include "engine/ui/pointers.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/canvas_system.hpp"

namespace engine {
namespace {

template <class Handler>
bool handles(const Object& object) {
    return std::ranges::any_of(object.components(), [](const std::unique_ptr<Component>& component) {
        return component->isRunning() && dynamic_cast<Handler*>(component.get());
    });
}

/// The first object from `object` up that handles any of these kinds of event.
template <class... Handlers>
Object* findHandler(Object* object) {
    while (object && !(handles<Handlers>(*object) || ...))
        object = object->parent();
    return object;
}

template <class Handler>
void send(const Ref<Object>& object, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
    // Null is allowed, so callers can pass in the result of a search that found nothing.
    if (!object)
        return;
    // Every handler that runs as the pointer acts hears of it, even if an earlier one closes what holds them.
    std::vector<std::pair<Component*, Handler*>> running;
    for (Component* component : object->getAll<Component>())
        if (auto* handler = dynamic_cast<Handler*>(component); handler && component->isRunning())
            running.emplace_back(component, handler);
    for (const auto& [component, handler] : running)
        component->guard([&] { (handler->*hook)(event); });
}

bool isControlAt(Vec2 point) {
    return Pointers::controlAt(point) != nullptr;
}

/// A finger is blunt. If it lands on nothing that answers, this leads from it to a control that it only just missed.
Vec2 aimCorrection(Vec2 position) {
    // At 254 dots per inch the reach is 15 pixels. The four points 7.5 pixels away are tried
    // before the four at 15.
    constexpr float reachInches = 1.5f / 25.4f;
    if (isControlAt(position))
        return {};
    for (const float share : {0.5f, 1.f})
        for (const Vec2 direction : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)})
            if (const Vec2 offset = direction * (share * reachInches * Screen::dpi()); isControlAt(position + offset))
                return offset;
    return {};
}

/// One finger, or the mouse, from frame to frame.
class Pointer {
public:
    PointerEvent event;
    Vec2 aim; ///< From its position to what it counts as touching.

    explicit Pointer(int id) { event.pointerId = id; }

    bool isDown() const { return down_; }

    void moveTo(Vec2 position, Vec2 delta) {
        event.position = position;
        event.delta = delta;
        // Only this search uses the aim; handlers see the true position.
        hover(Pointers::objectAt(position + aim));
    }

    void press() {
        down_ = true;
        event.pressPosition = event.position;
        // The searches are separate because their results may differ: on a button inside a
        // scrolling list, the press goes to the button and the drag to the list.
        event.pressed = findHandler<PressHandler, ClickHandler>(event.over.get());
        listener_ = findHandler<PressHandler>(event.over.get());
        clickTarget_ = findHandler<ClickHandler>(event.over.get());
        dragTarget_ = findHandler<DragHandler>(event.over.get());
        guarded("a listener to presses", [&] { Pointers::anyPress().raise(event); });
        send(listener_, &PressHandler::onPointerDown, event);
    }

    void drag(float threshold) {
        const DragHandler* handler = dragTarget_ ? dragTarget_->get<DragHandler>() : nullptr;
        if (!handler || event.delta == Vec2(0))
            return;
        if (!event.dragging) {
            // Measured straight from the press point: with a threshold of 10, an offset of (6, 6)
            // is about 8.5 and waits, while (6, 8) is 10 and starts.
            if (handler->waitsForDragThreshold() && distance(event.position, event.pressPosition) < threshold)
                return;
            beginDrag();
        }
        send(dragTarget_, &DragHandler::onDrag, event);
    }

    // The order is up, click, end of drag, and the event keeps its pressed object and dragging
    // flag until all have been told. A click needs the search from the object now underneath to
    // reach the same target, so moving from a button's label to its icon still counts.
    void release(bool mayClick) {
        down_ = false;
        send(std::exchange(listener_, nullptr), &PressHandler::onPointerUp, event);
        if (mayClick && clickTarget_ && clickTarget_ == findHandler<ClickHandler>(event.over.get()))
            send(clickTarget_, &ClickHandler::onPointerClick, event);
        if (event.dragging)
            send(dragTarget_, &DragHandler::onEndDrag, event);
        event.dragging = false;
        event.pressed = clickTarget_ = dragTarget_ = nullptr;
    }

    void hover(Object* object) {
        // Null with a non-empty chain goes on: the object itself may be gone while its parents in
        // hovered_ are still owed an exit.
        if (event.over == object && (object || hovered_.empty()))
            return;
        event.over = object;
        std::vector<Ref<Object>> chain;
        for (; object; object = object->parent())
            chain.push_back(object);
        // The new chain is stored before handlers run. An object in both chains, such as a panel
        // around two buttons, hears nothing when the pointer goes from one button to the other.
        // Exits come before enters.
        const std::vector<Ref<Object>> before = std::exchange(hovered_, chain);
        for (const Ref<Object>& left : before)
            if (std::ranges::find(chain, left) == chain.end())
                send(left, &HoverHandler::onPointerExit, event);
        for (const Ref<Object>& entered : chain)
            if (std::ranges::find(before, entered) == before.end())
                send(entered, &HoverHandler::onPointerEnter, event);
    }

    /// Lets go without a click, and leaves the screen.
    void cancel() {
        // Release comes first, so that its handlers still find in the event what the pointer was
        // over.
        release(false);
        hover(nullptr);
    }

private:
    /// A list that starts to scroll takes the press away from the button inside it.
    void beginDrag() {
        event.dragging = true;
        if (event.pressed != dragTarget_) {
            clickTarget_ = nullptr;
            // A parent that both took the press and drags stays the listener, even if a child was
            // the one to be clicked.
            if (listener_ != dragTarget_)
                send(std::exchange(listener_, nullptr), &PressHandler::onPointerUp, event);
        }
        send(dragTarget_, &DragHandler::onBeginDrag, event);
    }

    bool down_ = false;
    Ref<Object> listener_; ///< Was told of the press, and is owed the release.
    Ref<Object> clickTarget_;
    Ref<Object> dragTarget_;
    // From the object under the pointer up through its parents.
    std::vector<Ref<Object>> hovered_;
};

class PointerSystem final : public System {
public:
    bool enabled = true;
    float dragThreshold = 10;
    Event<const PointerEvent&> anyPress;
    std::map<int, Pointer> pointers;
    Ref<Object> selected;

private:
    void dispatchInput() override {
        if (!enabled) {
            // The map is emptied before the handlers run, so they already see no pointers.
            for (auto& [id, pointer] : std::exchange(pointers, {}))
                pointer.cancel();
            return;
        }
        // A finger that has lifted stays for that frame, so that scripts can still ask what it was over.
        for (const int id : std::exchange(lifted_, {}))
            pointers.erase(id);
        // With lifted fingers erased first, a new touch that reuses an id starts with a fresh
        // Pointer.
        for (const Touch& touch : Input::pointers())
            follow(touch);
        followMouse();
    }

    Pointer& pointer(int id) { return pointers.try_emplace(id, id).first->second; }

    void follow(const Touch& touch) {
        Pointer& finger = pointer(touch.id);
        // Set once per touch, so the shift stays the same while the finger moves.
        if (touch.phase == TouchPhase::Began && touch.id != Touch::mouseId)
            finger.aim = aimCorrection(touch.position);
        finger.moveTo(touch.position, touch.phase == TouchPhase::Began ? Vec2(0) : touch.delta);
        if (touch.phase == TouchPhase::Began)
            finger.press();
        else
            finger.drag(dragThreshold);
        if (!touch.isOver())
            return;
        // A touch that is over in another phase than Ended releases without a click.
        finger.release(touch.phase == TouchPhase::Ended);
        if (touch.id != Touch::mouseId) {
            // Hovering ends now, with its exits, but the object is put back so that
            // isOverInterface still answers for this finger until the next dispatch.
            const Ref<Object> lastOver = finger.event.over;
            finger.hover(nullptr);
            finger.event.over = lastOver;
            lifted_.push_back(touch.id);
        }
    }

    /// Fingers move the mouse position too, so the mouse hovers only once it has moved by itself.
    void followMouse() {
        const Vec2 position = Input::mousePosition();
        // The last position is updated even when the rest is skipped, so that a later delta does
        // not jump.
        const Vec2 delta = position - std::exchange(lastMousePosition_, position);
        const auto known = pointers.find(Touch::mouseId);
        // With its button down, the mouse is moved by follow instead.
        if (known != pointers.end() && known->second.isDown())
            return;
        if (!Input::touches().empty() || Input::isCursorLocked()) {
            if (known != pointers.end())
                pointers.extract(known).mapped().cancel();
        } else if (known != pointers.end() || delta != Vec2(0) || Input::wheel() != Vec2(0)) {
            // Once known, a mouse at rest is moved too, as graphics may come and go beneath it.
            Pointer& mouse = pointer(Touch::mouseId);
            mouse.moveTo(position, delta);
            mouse.event.scroll = Input::wheel();
            if (mouse.event.scroll != Vec2(0))
                send(findHandler<ScrollHandler>(mouse.event.over.get()), &ScrollHandler::onScroll, mouse.event);
        }
    }

    std::vector<int> lifted_;
    Vec2 lastMousePosition_;
};

PointerSystem& state() {
    return engineSystem<PointerSystem>();
}

void visitGraphicsAt(Vec2 screenPoint, FunctionRef<bool(Graphic&)> visit) {
    const std::vector<CanvasSheet>& sheets = engineSystem<CanvasSystem>().sheets();
    // Goes from the last sheet to the first, until hit returns true.
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend() && !sheet->hit(screenPoint, visit);)
        ++sheet;
}

} // namespace

void Pointers::start() {
    state();
}

void Pointers::setEnabled(bool enabled) {
    // Turning it off takes effect at the next dispatch, which cancels the pointers still held.
    state().enabled = enabled;
}

bool Pointers::isEnabled() {
    return state().enabled;
}

void Pointers::setDragThreshold(float pixels) {
    state().dragThreshold = pixels;
}

float Pointers::dragThreshold() {
    return state().dragThreshold;
}

bool Pointers::isOverInterface() {
    return std::ranges::any_of(state().pointers, [](const auto& entry) { return isOverInterface(entry.first); });
}

bool Pointers::isOverInterface(int pointerId) {
    const auto found = state().pointers.find(pointerId);
    return found != state().pointers.end() && found->second.event.over.instanceId() != 0;
}

Object* Pointers::objectAt(Vec2 screenPoint) {
    Object* top = nullptr;
    visitGraphicsAt(screenPoint, [&](Graphic& graphic) {
        // The first graphic visited counts as the top one, so true stops the search there.
        top = &graphic.object();
        return true;
    });
    return top;
}

std::vector<Object*> Pointers::objectsAt(Vec2 screenPoint) {
    std::vector<Object*> objects;
    visitGraphicsAt(screenPoint, [&](Graphic& graphic) {
        objects.push_back(&graphic.object());
        return false;
    });
    return objects;
}

Object* Pointers::controlOf(Object* object) {
    // Handlers for hovering or scrolling alone do not make an object a control.
    return findHandler<PressHandler, ClickHandler, DragHandler>(object);
}

Event<const PointerEvent&>& Pointers::anyPress() {
    return state().anyPress;
}

Object* Pointers::selected() {
    return state().selected.get();
}

void Pointers::setSelected(Object* object) {
    state().selected = object;
}

} // namespace engine
