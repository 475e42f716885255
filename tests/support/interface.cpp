/*
 * Finds controls by their text or name, touches them through the input feed and reports what can
 * be seen. A click goes from a label to a rectangle, then to a pixel that is checked to reach the
 * control, and then to a touch and a release that each run a frame. Since these calls advance the
 * game, whatever was read from the screen before one may be out of date after it.
 */
#include "support/interface.hpp"

#include "engine/core/runtime.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/pointers.hpp"
#include "engine/ui/text/text.hpp"

#include <fmt/ranges.h>

namespace support {

using namespace engine;

namespace {

// Steps the game by a sixtieth of a second, so the input just fed is taken up before the caller
// goes on.
void runFrame() {
    Runtime::current().runFrame(1 / 60.f);
}

std::vector<Text*> textsOnShow() {
    // Brings the canvases up to date first, so that changes made since the last frame are seen.
    Canvas::refreshAll();
    std::vector<Text*> texts;
    for (const CanvasSheet& sheet : engineSystem<CanvasSystem>().sheets()) {
        sheet.visitShown([&](Graphic& graphic) {
            // Icons are drawn as text too, but their characters are nothing that a player reads.
            if (auto* text = dynamic_cast<Text*>(&graphic);
                text && text->style().typeface != Typeface::Icons && !text->plainText().empty())
                texts.push_back(text);
        });
    }
    return texts;
}

/// The object that a touch on `object` works; the object itself if none answers.
const Object& controlOf(const Object& object) {
    const Object* control = Pointers::controlOf(const_cast<Object*>(&object));
    return control ? *control : object;
}

/// Scrolls the nearest scroll view round the object until it shows it, as a player would; false if none holds it.
bool bringIntoView(const Object& object) {
    // Starts at the parent, so an object that is itself a scroll view is looked for in an outer
    // one.
    for (const Object* at = object.parent(); at; at = at->parent())
        if (auto* view = at->get<ScrollView>()) {
            view->reveal(object.require<RectTransform>());
            // The scrolling has moved the content, and callers work out pixels straight
            // afterwards.
            Canvas::refreshAll();
            return true;
        }
    return false;
}

/// The middle of the object, having made sure that a touch there reaches it.
Vec2 reachablePoint(const Object& object) {
    Canvas::refreshAll();
    Vec2 point = screenPoint(object.require<RectTransform>());
    // Scrolls only when the middle is off the screen, then measures again because the object has
    // moved.
    if (!Rect{{}, Screen::size()}.contains(point) && bringIntoView(object))
        point = screenPoint(object.require<RectTransform>());
    if (!Rect{{}, Screen::size()}.contains(point))
        throw std::runtime_error(fmt::format("\"{}\" is off the screen, at {}, {}", object.name, point.x, point.y));
    const Object* hit = Pointers::objectAt(point);
    if (!hit)
        throw std::runtime_error(fmt::format("\"{}\" takes no touch", object.name));
    // The topmost object there may be a child, such as a button's label, or a neighbour that works
    // the same control; anything else is in the way.
    if (!hit->transform().isUnder(object.transform()) && &controlOf(*hit) != &controlOf(object))
        throw std::runtime_error(fmt::format("\"{}\" is covered by \"{}\"", object.name, hit->name));
    return point;
}

// The finger stays down after this; it takes a release to lift it.
void touch(Vec2 pixel, int finger = 0) {
    InputFeed::touch(finger, pixel);
    runFrame();
}

} // namespace

// Tries the texts on show, then texts that a scroll view can bring into view, then object names. A
// text found by scrolling counts only if it is on show afterwards, so one that stays hidden is
// passed over.
RectTransform& findOnScreen(std::string_view labelOrName) {
    const std::vector<Text*> texts = textsOnShow();
    // Texts come in drawing order, so going backwards finds the topmost of several that read the
    // same.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        if ((*text)->plainText() == labelOrName)
            return (*text)->rect();
    // Scrolled out of its view: the player would scroll to it.
    for (Text* text : Object::findAll<Text>())
        if (text->plainText() == labelOrName && bringIntoView(text->object()))
            for (Text* shown : textsOnShow())
                if (shown == text)
                    return text->rect();
    // Comes last, so a label wins over an object that happens to have the same name.
    for (RectTransform* rect : Object::findAll<RectTransform>())
        if (rect->name() == labelOrName)
            return *rect;
    throw std::runtime_error(
        fmt::format("There is no \"{}\" on the screen, which reads {}", labelOrName, visibleTexts()));
}

Vec2 screenPoint(const RectTransform& rect, Vec2 share) {
    // A share of 0, 0 is the corner at the minimum of the bounds and 1, 1 the one at the maximum.
    return rect.localToScreen(rect.bounds().min + rect.size() * share);
}

void click(std::string_view labelOrName) {
    click(findOnScreen(labelOrName).object());
}

void click(const Object& object) {
    clickAt(reachablePoint(object));
}

void clickAt(Vec2 pixel) {
    // Press and release fall in separate frames, so the interface sees both.
    touch(pixel);
    release();
}

void hold(std::string_view labelOrName, int finger) {
    touch(reachablePoint(findOnScreen(labelOrName).object()), finger);
}

void release(int finger) {
    InputFeed::liftTouch(finger);
    runFrame();
}

void drag(Vec2 from, Vec2 to, int steps) {
    // Counts from 0 up to and including the last step: 10 steps make 11 touches, the first at the
    // start and the last at the end. There must be at least one step, as the share is divided by
    // it.
    for (int step = 0; step <= steps; ++step)
        touch(lerp(from, to, static_cast<float>(step) / steps));
    release();
}

void drag(std::string_view labelOrName, Vec2 offset, int steps) {
    const Vec2 from = reachablePoint(findOnScreen(labelOrName).object());
    drag(from, from + offset, steps);
}

void typeText(std::string text) {
    InputFeed::text(std::move(text));
    runFrame();
}

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (Text* text : textsOnShow())
        texts.push_back(text->plainText());
    return texts;
}

bool isTextVisible(std::string_view text) {
    // Compares the whole text, so a part of a longer one does not count.
    return std::ranges::count(visibleTexts(), text) > 0;
}

std::vector<std::string> misplacedTexts() {
    constexpr float tolerance = 1; // Pixels.
    const Rect screen{{}, Vec2(Screen::size())};
    std::vector<std::string> faults;
    for (Text* text : textsOnShow()) {
        const RectTransform& rect = text->rect();
        const Vec2 low = rect.localToScreen(rect.bounds().min);
        const Vec2 high = rect.localToScreen(rect.bounds().max);
        // A text off the screen is reported for that alone, and one that wraps is not held to its
        // box's width.
        if (low.x < screen.min.x - tolerance || low.y < screen.min.y - tolerance || high.x > screen.max.x + tolerance ||
            high.y > screen.max.y + tolerance)
            faults.push_back(fmt::format("\"{}\" is off the screen", text->plainText()));
        else if (!text->style().wraps && text->layout().size.x > rect.size().x + tolerance)
            faults.push_back(fmt::format("\"{}\" is wider than its box", text->plainText()));
    }
    return faults;
}

std::optional<Rect> seenOnScreen(const Bounds& box) {
    const Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    // Starts inside out, so that the first corner sets both ends.
    Rect seen{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the count choose the sides: corner 5, binary 101, takes the largest x,
        // the smallest y and the largest z.
        const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        const Vec3 pixel = camera->worldToScreen(point);
        // A corner level with the camera or behind it has no meaningful pixel, so the whole box is
        // given up.
        if (pixel.z <= 0)
            return std::nullopt;
        seen.min = min(seen.min, Vec2(pixel));
        seen.max = max(seen.max, Vec2(pixel));
    }
    return seen;
}

std::optional<Rect> seenOnScreen(const Object& object) {
    std::optional<Rect> seen;
    for (const Renderer* renderer : object.getAllInChildren<Renderer>()) {
        const std::optional<Rect> part = seenOnScreen(renderer->bounds());
        // One part that cannot be placed makes the answer empty, as a rectangle of the rest would
        // be too small. An object with no renderer gives an empty answer too.
        if (!part)
            return std::nullopt;
        seen = seen ? Rect{min(seen->min, part->min), max(seen->max, part->max)} : part;
    }
    return seen;
}

} // namespace support
