#include "content/cars/car_record.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/text/strings.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/controls/control.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/pointers.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"
#include "lab/testers_record.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <map>
#include <set>

namespace lab {
namespace {

using namespace engine;
using namespace game;

constexpr std::string_view mainMenu = "MainMenu";
constexpr float settleInMenu = 5;     ///< Game seconds for the main menu to fade in and finish its first work.
constexpr float quietLimit = 30;      ///< Game seconds of one unchanged screen before the soak looks for a way out.
constexpr float checkInterval = 1;    ///< Game seconds between looks at the screen and at the positions.
constexpr int probedWidgetsMax = 40;  ///< Widgets tried one by one in a search for a way out.
constexpr std::size_t waysInKept = 3; ///< Taps that brought up a screen, remembered as ways that may lead back.

/// The keys of the game's controls on a keyboard.
constexpr Key drivingKeys[] = {Key::W,         Key::A,         Key::S,          Key::D,    Key::UpArrow,
                               Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Space};
constexpr Key otherKeys[] = {Key::C, Key::F, Key::G, Key::X, Key::V, Key::L,         Key::K,
                             Key::E, Key::Q, Key::Z, Key::N, Key::I, Key::T,         Key::R,
                             Key::P, Key::O, Key::J, Key::H, Key::B, Key::LeftShift, Key::LeftControl};

/// Controls that a player goes through on purpose, one after another, each found by its name on the screen: random
/// taps seldom chain so many in a row.
struct Errand {
    std::string_view what;
    std::vector<std::string_view> steps;
};

/// The live event's row is the one whose Begin answers, and its start screen offers the event's car.
const Errand toTheLiveEvent{"the live event", {"Events", "Begin", "Event car"}};
constexpr float errandShare = 0.1f; ///< Of the actions out of play, where an errand's first control is on show.

struct SoakOptions {
    float minutes = 10;
    bool trace = false; ///< Says on the error stream what the hands do, to follow a seed's run.
    bool open = false;  ///< Plays on a tester's save, where every map, scenario and event can be reached.
};

/// Something on the screen that answers a finger, where a finger reaches it.
struct Widget {
    Object* object;
    Vec2 point;
    int sheet;    ///< Of the canvas sheets, in drawing order.
    bool inWorld; ///< On a canvas in the scene, which moves with the camera, rather than on the screen.
    /// What holds it, such as a grid of tiles or a row of buttons.
    const Object* group() const { return object->parent(); }
    /// The list that it scrolls with, if any.
    const ScrollView* list() const {
        for (const Object* at = object->parent(); at; at = at->parent())
            if (const auto* scroller = at->get<ScrollView>())
                return scroller;
        return nullptr;
    }
};

/// The visible, enabled widgets of the live screens, each where a tap lands on it, from the bottom up.
std::vector<Widget> widgetsOnShow() {
    Canvas::refreshAll();
    std::vector<Widget> found;
    int sheetIndex = 0;
    for (const CanvasSheet& sheet : engineSystem<CanvasSystem>().sheets()) {
        sheet.visitShown([&](Graphic& graphic) {
            Object* control = Pointers::controlOf(&graphic.object());
            if (!control || std::ranges::find(found, control, &Widget::object) != found.end())
                return;
            if (const auto* own = control->get<Control>(); own && !own->isInteractable())
                return;
            if (const auto* rect = control->get<RectTransform>())
                found.push_back({control, rect->localToScreen(rect->bounds().min + rect->size() * 0.5f), sheetIndex,
                                 sheet.root().isInWorld()});
        });
        ++sheetIndex;
    }
    // Only now, as a hit test may sort the sheets again.
    const Rect screen{{}, Vec2(Screen::size())};
    std::erase_if(found, [&](const Widget& widget) {
        if (!screen.contains(widget.point))
            return true;
        return Pointers::controlAt(widget.point) != widget.object;
    });
    return found;
}

/// The outermost active controls under something, such as the entries of a list, wherever they are scrolled to.
void collectControls(const Transform& under, std::vector<Ref<Object>>& found) {
    for (const Transform* child : under.children()) {
        Object& object = child->object();
        if (!object.isActiveInHierarchy())
            continue;
        if (Pointers::controlOf(&object) == &object)
            found.emplace_back(object);
        else
            collectControls(*child, found);
    }
}

/// What the player can do here: the scene and the widgets on the screen. A change of it is a change of screen; what
/// comes into view in the scene as the camera moves is not.
std::string screenSignature() {
    std::multiset<std::string> names;
    for (const Widget& widget : widgetsOnShow())
        if (!widget.inWorld)
            names.insert(widget.object->name);
    return fmt::format("{}: {}", Scene::active().name(), fmt::join(names, ","));
}

/// The scene and the topmost canvas that offers anything.
std::string screenName() {
    const std::vector<Widget> widgets = widgetsOnShow();
    std::string top;
    for (const Widget& widget : widgets)
        for (Object* at = widget.object; at; at = at->parent())
            if (!at->parent())
                top = at->name;
    return top.empty() ? Scene::active().name() : fmt::format("{} / {}", Scene::active().name(), top);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Where a position of a car, a bot or a node is not a number, or nothing if all are.
std::optional<std::string> firstNonFinite() {
    for (const Rigidbody* body : Object::findAll<Rigidbody>())
        if (!isFinite(body->transform().position()) || !isFinite(body->velocity()))
            return fmt::format("body \"{}\"", body->object().name);
    for (const SimulateCloth* part : Object::findAll<SimulateCloth>())
        for (const Vec3 node : part->positions)
            if (!isFinite(node))
                return fmt::format("a node of \"{}\"", part->object().name);
    for (const QVL_CarControllerV3* car : Object::findAll<QVL_CarControllerV3>())
        if (!isFinite(car->transform().position()))
            return fmt::format("car \"{}\"", car->object().name);
    return std::nullopt;
}

/// Random hands on the whole game: taps, keys, car changes, pauses and trips through the menus, one every few seconds
/// of game time, with a watch for screens that give no way out.
class Soak {
public:
    Soak(Rig& rig, std::uint64_t seed, bool trace, bool pictures)
        : rig_(rig), random_(seed), trace_(trace), pictures_(pictures) {}

    /// Runs until the main menu has come up and settled; false if it never does.
    bool reachMainMenu(float limit) {
        const float deadline = now_ + limit;
        while (Scene::active().name() != mainMenu || SceneLoader::IsLoadingLevel())
            if (frame(); now_ > deadline)
                return false;
        run(settleInMenu);
        return true;
    }

    void play(float seconds) {
        const float end = now_ + seconds;
        float nextAction = now_ + 1, nextCheck = now_ + checkInterval;
        lastChange_ = now_;
        while (now_ < end) {
            if (now_ >= nextAction) {
                act();
                nextAction = now_ + random_.range(0.5f, 3.f);
            }
            frame();
            if (now_ >= nextCheck) {
                check();
                nextCheck = now_ + checkInterval;
            }
        }
    }

    /// Lets go of everything and loads the main menu afresh, as the pause menu's button does, so that no window is left
    /// open in it.
    void leave() {
        letGo();
        // A fullscreen ad covers the game until it closes.
        for (const float deadline = now_ + 10; qtx::AdsInterop::isFullscreenAdVisible() && now_ < deadline;)
            frame();
        say("home");
        qtx::SceneLoader::SwitchToScene(qtx::Scenes::MainMenu);
        run(1);
    }

    int actions() const { return actions_; }
    int stuck() const { return static_cast<int>(stuckScreens_.size()); }
    const std::vector<std::string>& stuckScreens() const { return stuckScreens_; }
    const std::set<std::string>& scenes() const { return scenes_; }
    const std::optional<std::string>& nonFinite() const { return nonFinite_; }
    void checkFinite() {
        if (!nonFinite_)
            if ((nonFinite_ = firstNonFinite()))
                *nonFinite_ += fmt::format(" at {:.1f} s in {}", now_, Scene::active().name());
    }

private:
    using SceneLoader = qtx::SceneLoader;

    void frame() {
        rig_.runFrame();
        now_ += rig_.frameTime();
        if (const bool ad = qtx::AdsInterop::isFullscreenAdVisible(); ad != adOnShow_) {
            adOnShow_ = ad;
            say("{}", ad ? "a fullscreen ad comes up" : "the fullscreen ad has gone");
        }
        std::erase_if(held_, [&](const std::pair<Key, float>& key) {
            if (key.second > now_)
                return false;
            InputFeed::key(key.first, false);
            return true;
        });
    }

    void run(float seconds) {
        for (const float end = now_ + seconds; now_ < end;)
            frame();
    }

    void tap(Vec2 point) {
        lastTap_ = {point, now_};
        const Object* hit = Pointers::objectAt(point);
        say("tap {:.0f}, {:.0f} on \"{}\"", point.x, point.y, hit ? hit->name : "");
        InputFeed::touch(0, point);
        frame();
        InputFeed::liftTouch(0);
        frame();
    }

    /// A finger drawn across the screen from a widget over a fifth of a second. Half the time, where a list is on
    /// show, it browses the list: along the way the list scrolls, and mostly on in the direction of the last such
    /// swipe, as a player looks for what lies further on.
    void swipe() {
        std::vector<Widget> widgets = widgetsOnShow();
        const bool browses = std::ranges::any_of(widgets, &Widget::list) && random_.value() < 0.5f;
        if (browses)
            std::erase_if(widgets, [](const Widget& widget) { return !widget.list(); });
        if (widgets.empty())
            return;
        const Widget& start = widgets[random_.range(0, static_cast<int>(widgets.size()))];
        const ScrollView* list = browses ? start.list() : nullptr;
        const bool across =
            list ? list->horizontal && (!list->vertical || random_.value() < 0.5f) : random_.value() < 0.5f;
        float reach = random_.range(-0.6f, 0.6f);
        if (list) {
            if (browsed_ != list || random_.value() < 0.25f)
                browseWay_ = random_.value() < 0.5f ? -1.f : 1.f;
            // A finger drawn right or up brings the list toward its start, at 0; at an end the player turns back.
            const float position = list->normalizedPosition()[across ? 0 : 1];
            if ((browseWay_ > 0 && position <= 0.01f) || (browseWay_ < 0 && position >= 0.99f))
                browseWay_ = -browseWay_;
            browsed_ = list;
            reach = browseWay_ * random_.range(0.2f, 0.6f);
        }
        const Vec2 from = start.point;
        // A button takes a short swipe that ends on it for a tap, so what shows next may have come from here.
        lastTap_ = {from, now_};
        const Vec2 to = from + (across ? Vec2(reach * static_cast<float>(Screen::width()), 0)
                                       : Vec2(0, reach * static_cast<float>(Screen::height())));
        say("swipe {:.0f}, {:.0f} to {:.0f}, {:.0f}", from.x, from.y, to.x, to.y);
        constexpr int steps = 12;
        for (int step = 0; step <= steps; ++step) {
            InputFeed::touch(0, lerp(from, to, static_cast<float>(step) / steps));
            frame();
        }
        InputFeed::liftTouch(0);
        frame();
    }

    /// Picks an entry of a list on show, such as a map further along the row, drags the list slowly until the entry
    /// is in view, and taps it, as a player who looks for something does. Entries that it has not looked for yet come
    /// first, as a player looks for what they have not tried.
    void seekInList() {
        std::vector<const ScrollView*> lists;
        for (const Widget& widget : widgetsOnShow())
            if (const ScrollView* list = widget.list(); list && std::ranges::find(lists, list) == lists.end())
                lists.push_back(list);
        if (lists.empty())
            return tapSomething();
        const Ref<const ScrollView> list = lists[random_.range(0, static_cast<int>(lists.size()))];
        std::vector<Ref<Object>> entries;
        if (list->content)
            collectControls(list->content->transform(), entries);
        if (entries.empty())
            return tapSomething();
        std::vector<Ref<Object>> untried = entries;
        std::erase_if(untried, [&](const Ref<Object>& entry) { return sought_.contains(entry->name); });
        const std::vector<Ref<Object>>& choice = untried.empty() ? entries : untried;
        const Ref<Object> entry = choice[random_.range(0, static_cast<int>(choice.size()))];
        sought_.insert(entry->name);
        say("look for \"{}\" in the list", entry->name);
        for (int drag = 0; drag < 10 && list && entry; ++drag) {
            const std::vector<Widget> widgets = widgetsOnShow();
            if (const auto shown = std::ranges::find(widgets, entry.get(), &Widget::object); shown != widgets.end())
                return tap(shown->point);
            const RectTransform& view = list->viewport ? *list->viewport : list->rect();
            const auto* rect = entry->get<RectTransform>();
            if (!rect)
                return;
            const Vec2 middle = view.localToScreen(view.bounds().min + view.size() * 0.5f);
            const Vec2 limit = 0.6f * Vec2(Screen::size());
            const Vec2 way = glm::clamp((middle - rect->localToScreen(rect->bounds().min + rect->size() * 0.5f)) *
                                            Vec2(list->horizontal, list->vertical),
                                        -limit, limit);
            // Slowly, and held still at the end, so that the list does not fly on.
            constexpr int steps = 20, still = 15;
            for (int step = 0; step <= steps + still; ++step) {
                InputFeed::touch(0, middle + way * std::min(1.f, static_cast<float>(step) / steps));
                frame();
            }
            InputFeed::liftTouch(0);
            run(0.5f);
        }
    }

    void press(Key key, float seconds) {
        if (std::ranges::find(held_, key, &std::pair<Key, float>::first) != held_.end())
            return;
        say("key {} for {:.2f} s", nameOf(key), seconds);
        InputFeed::key(key, true);
        held_.emplace_back(key, now_ + seconds);
    }

    void letGo() {
        for (const auto& [key, until] : held_)
            InputFeed::key(key, false);
        held_.clear();
    }

    template <class T, std::size_t size>
    const T& pick(const T (&from)[size]) {
        return from[random_.range(0, static_cast<int>(size))];
    }

    /// Real buttons far more often than a tap on nothing in particular. A group of widgets, such as the garage's
    /// grid of cars, is as likely as a single button, so that a long list does not take most of the taps. Now and
    /// then the player tries only what they have not tapped yet.
    void tapSomething(bool topmostOnly = false) {
        std::vector<Widget> widgets = widgetsOnShow();
        if (topmostOnly && !widgets.empty())
            std::erase_if(widgets, [top = widgets.back().sheet](const Widget& widget) { return widget.sheet != top; });
        if (widgets.empty() || random_.value() < 0.1f) {
            tap({random_.range(0.f, static_cast<float>(Screen::width())),
                 random_.range(0.f, static_cast<float>(Screen::height()))});
            return;
        }
        // Now and then only what has not been tapped yet counts, so that the groups in which it lies come first.
        if (random_.value() < 0.3f) {
            std::vector<Widget> untried = widgets;
            std::erase_if(untried, [&](const Widget& widget) { return tapped_.contains(widget.object->name); });
            if (!untried.empty())
                widgets = std::move(untried);
        }
        std::vector<const Object*> groups;
        for (const Widget& widget : widgets)
            if (std::ranges::find(groups, widget.group()) == groups.end())
                groups.push_back(widget.group());
        const Object* group = groups[random_.range(0, static_cast<int>(groups.size()))];
        std::erase_if(widgets, [group](const Widget& widget) { return widget.group() != group; });
        const Widget& chosen = widgets[random_.range(0, static_cast<int>(widgets.size()))];
        tapped_.insert(chosen.object->name);
        tap(chosen.point);
    }

    /// Taps an errand's controls in turn, with a moment to read each screen, while the next one is on show. False if
    /// its first is not.
    bool runErrand(const Errand& errand) {
        const auto onShow = [](std::string_view name) {
            const std::vector<Widget> widgets = widgetsOnShow();
            const auto found =
                std::ranges::find(widgets, name, [](const Widget& widget) { return widget.object->name; });
            return found == widgets.end() ? std::optional<Vec2>() : found->point;
        };
        if (!onShow(errand.steps.front()))
            return false;
        say("errand: {}", errand.what);
        for (const std::string_view step : errand.steps) {
            const std::optional<Vec2> point = onShow(step);
            if (!point) {
                say("errand ends: no \"{}\" on show", step);
                break;
            }
            tap(*point);
            run(random_.range(0.5f, 2.f));
        }
        return true;
    }

    void act() {
        ++actions_;
        if (!gameplayManager::instance && random_.value() < errandShare && runErrand(toTheLiveEvent))
            return;
        // Out of play, where the keys do little, the player looks through the menus' lists more.
        if (!gameplayManager::instance && random_.value() < 0.1f)
            return seekInList();
        const float roll = random_.value() * 100;
        if (roll < 30)
            tapSomething();
        else if (roll < 34)
            seekInList();
        else if (roll < 40)
            swipe();
        else if (roll < 62)
            press(pick(drivingKeys), random_.range(0.3f, 6.f));
        else if (roll < 70)
            press(pick(otherKeys), random_.range(0.05f, 0.5f));
        else if (roll < 76) {
            // Where the player could open the garage, a car from it.
            if (gameplayManager::instance && std::ranges::any_of(widgetsOnShow(), [](const Widget& widget) {
                    return widget.object->name == "Change car";
                })) {
                const int car = content::carIds()[random_.range(0, static_cast<int>(content::carIds().size()))];
                say("car {}", car);
                gameplayManager::instance->loadNewCar(car);
            }
        } else if (roll < 81) {
            // The game goes to the background and comes back.
            say("to the background");
            Runtime::current().setPaused(true);
            run(random_.range(0.2f, 3.f));
            // Now and then the player comes back hours or days later, when the day's reward and the live event may
            // have moved on.
            if (random_.value() < 0.3f) {
                const float hours = random_.range(1.f, 60.f);
                say("away for {:.0f} hours", hours);
                WallClock::set(WallClock::now() + fromSeconds(hours * 3600.));
            }
            Runtime::current().setPaused(false);
        } else if (roll < 90)
            press(Key::Escape, 0.1f);
        else {
            // Through the menus to somewhere else: back out, then take one of the ways on offer.
            press(Key::Escape, 0.1f);
            run(1);
            tapSomething(true);
        }
    }

    void check() {
        checkFinite();
        // A fullscreen ad is no screen of the game's, and the game's comes back when it has gone.
        if (adOnShow_)
            return;
        if (scenes_.insert(Scene::active().name()).second || Scene::active().name() != lastScene_)
            say("in the scene");
        lastScene_ = Scene::active().name();
        if (const std::string name = pictures_ ? screenName() : ""; pictures_ && screensSeen_.insert(name).second)
            rig_.shoot(fmt::format("{:05.0f} {}", now_, replaceAll(name, "/", "-")));
        if (std::string signature = screenSignature(); signature != lastSignature_) {
            noteWayIn(signature);
            lastSignature_ = std::move(signature);
            lastChange_ = now_;
        } else if (now_ - lastChange_ > quietLimit) {
            const std::string name = screenName();
            if (const WayOut way = findWayOut(); way != WayOut::Seen) {
                stuckScreens_.push_back(way == WayOut::None ? name : name + " (left only by feel)");
                say("stuck on {}", stuckScreens_.back());
                if (way == WayOut::None) {
                    leave();
                    reachMainMenu(30);
                }
            }
            lastChange_ = now_;
        }
    }

    /// Remembers the tap that brought up this screen, if there was one a moment ago.
    void noteWayIn(const std::string& signature) {
        if (!lastTap_ || now_ - lastTap_->second > checkInterval + 2)
            return;
        std::vector<Vec2>& ways = waysIn_[signature];
        std::erase(ways, lastTap_->first);
        ways.insert(ways.begin(), lastTap_->first);
        if (ways.size() > waysInKept)
            ways.pop_back();
    }

    /// Whether the screen has changed since it showed `before`, once any fullscreen ad that came up has gone.
    bool leftScreen(const std::string& before) {
        for (const float deadline = now_ + 10; qtx::AdsInterop::isFullscreenAdVisible() && now_ < deadline;)
            frame();
        const std::string now = screenSignature();
        if (now == before)
            return false;
        noteWayIn(now);
        return true;
    }

    enum class WayOut {
        Seen, ///< The back key, a control on show, or the tap that led here, where a player would look for one.
        Felt, ///< Only a control that is not seen, found by tapping all over.
        None,
    };

    /// Tries the back key, each widget in turn, the spot tapped to come here, and then taps all over.
    WayOut findWayOut() {
        letGo();
        const std::string before = screenSignature();
        press(Key::Escape, 0.1f);
        run(2);
        if (leftScreen(before))
            return WayOut::Seen;
        std::vector<Widget> widgets = widgetsOnShow();
        for (int tried = 0; tried < std::min<int>(probedWidgetsMax, static_cast<int>(widgets.size())); ++tried) {
            // Each tap may move the others.
            const std::vector<Widget> now = widgetsOnShow();
            const auto still = std::ranges::find(now, widgets[tried].object, &Widget::object);
            if (still == now.end())
                return WayOut::Seen;
            tap(still->point);
            run(1.5f);
            if (leftScreen(before))
                return WayOut::Seen;
        }
        // A control that hid the others, say, brings them back at the same place.
        for (const Vec2 wayIn : waysIn_[before]) {
            tap(wayIn);
            run(1.5f);
            if (leftScreen(before))
                return WayOut::Seen;
        }
        // Controls may take touches though they are not seen.
        constexpr int columns = 24, rows = 14;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                tap({(static_cast<float>(column) + 0.5f) * static_cast<float>(Screen::width()) / columns,
                     (static_cast<float>(row) + 0.5f) * static_cast<float>(Screen::height()) / rows});
                run(0.25f);
                if (leftScreen(before))
                    return WayOut::Felt;
            }
        return WayOut::None;
    }

    template <class... Args>
    void say(fmt::format_string<Args...> format, Args&&... args) {
        if (trace_)
            fmt::print(stderr, "{:8.2f} {}: {}\n", now_, Scene::active().name(),
                       fmt::format(format, std::forward<Args>(args)...));
    }

    Rig& rig_;
    Random random_;
    bool trace_;
    bool pictures_; ///< Of each screen as it first shows.
    float now_ = 0;
    int actions_ = 0;
    std::vector<std::pair<Key, float>> held_; ///< With the game time at which each is let go.
    std::string lastSignature_;
    float lastChange_ = 0;
    std::optional<std::pair<Vec2, float>> lastTap_;   ///< Where, and at what game time.
    std::map<std::string, std::vector<Vec2>> waysIn_; ///< By screen signature, the last taps that brought it up.
    Ref<const ScrollView> browsed_;                   ///< The list that was last browsed.
    float browseWay_ = 1;                             ///< Which way along it.
    std::vector<std::string> stuckScreens_;
    std::set<std::string> scenes_;
    std::set<std::string> sought_;      ///< The entries of lists that it has looked for.
    std::set<std::string> tapped_;      ///< The widgets that it has tapped on purpose.
    std::set<std::string> screensSeen_; ///< With pictures.
    std::string lastScene_;
    std::optional<std::string> nonFinite_;
    bool adOnShow_ = false;
};

int countUnder(const Transform& transform) {
    int count = 1;
    for (const Transform* child : transform.children())
        count += countUnder(*child);
    return count;
}

/// Objects under each root of every scene and under each of their children, by name.
std::map<std::string, int> objectsByRoot() {
    std::map<std::string, int> counts;
    for (const Scene* scene : Scene::all())
        for (const Transform* root : scene->roots()) {
            const std::string name = fmt::format("{}/{}", scene->name(), root->object().name);
            counts[name] += countUnder(*root);
            for (const Transform* child : root->children())
                counts[fmt::format("{}/{}", name, child->object().name)] += countUnder(*child);
        }
    return counts;
}

void sayChangedRoots(const std::map<std::string, int>& start, const std::map<std::string, int>& end) {
    std::set<std::string> names;
    for (const auto& counts : {start, end})
        for (const auto& [name, count] : counts)
            names.insert(name);
    for (const std::string& name : names) {
        const auto count = [&](const std::map<std::string, int>& in) { return in.contains(name) ? in.at(name) : 0; };
        if (count(start) != count(end))
            fmt::print(stderr, "objects under {}: {} at the start, {} at the end\n", name, count(start), count(end));
    }
}

void soak(Options options, const SoakOptions& own) {
    options.testersSave = own.open;
    // The seeds share the events' turns out between them, so that each event is live at the start of some runs.
    const std::vector<std::string> events = eventsTakingTurns();
    options.liveEvent = events[options.seed % events.size()];
    Rig rig(options, "InitScene");
    Soak hands(rig, options.seed, own.trace, !options.shots.empty());
    if (!hands.reachMainMenu(60))
        throw std::runtime_error(fmt::format("The game never reached the main menu from {}", Scene::active().name()));
    const std::size_t objectsStart = Object::count();
    const std::map<std::string, int> rootsStart = objectsByRoot();
    GameContext& context = *GameContext::Instance;
    const int car = context.PlayerProgress().SelectedCar, sessionCar = context.SessionData.CurCar,
              slot = context.SessionData.CurCarSlot;

    hands.play(own.minutes * 60);
    // The menu shows the chosen car, and each car's model has a number of objects of its own.
    context.PlayerProgress().SelectedCar = car;
    context.SessionData.CurCar = sessionCar;
    context.SessionData.CurCarSlot = slot;
    hands.leave();
    if (!hands.reachMainMenu(60))
        throw std::runtime_error(
            fmt::format("The game never went back to the main menu from {}", Scene::active().name()));
    hands.checkFinite();
    const std::size_t objectsEnd = Object::count();
    if (own.trace)
        sayChangedRoots(rootsStart, objectsByRoot());

    for (const std::string& error : rig.firstErrors())
        fmt::print(stderr, "error: {}\n", error);
    if (hands.nonFinite())
        fmt::print(stderr, "not finite: {}\n", *hands.nonFinite());
    Report("soak", options)
        .add("seed", static_cast<std::int64_t>(options.seed))
        .add("minutes", own.minutes)
        .add("save", std::string(own.open ? "tester" : "fresh"))
        .add("live_event", own.open ? options.liveEvent : std::string())
        .add("actions", hands.actions())
        .add("scenes", fmt::format("{}", fmt::join(hands.scenes(), ",")))
        .add("errors", rig.errors())
        .add("finite", std::string(hands.nonFinite() ? "no" : "yes"))
        .add("stuck", hands.stuck())
        .add("stuck_screens", fmt::format("{}", fmt::join(hands.stuckScreens(), ";")))
        .add("peak_rss_mb", peakResidentMegabytes())
        .add("objects_start", static_cast<std::int64_t>(objectsStart))
        .add("objects_end", static_cast<std::int64_t>(objectsEnd))
        .print();
}

} // namespace

Command soakCommand() {
    const auto own = std::make_shared<SoakOptions>();
    const auto addOptions = [own](CLI::App& parser) {
        parser.add_option("--minutes", own->minutes, "How long to play, in game time")->check(CLI::Range(0.1f, 600.f));
        parser.add_flag("--trace", own->trace, "Say what the hands do, as they do it");
        parser.add_flag("--open", own->open,
                        "Play on a tester's save, with every car but the seven-day reward's, and every map, scenario "
                        "and event open, "
                        "rather than a fresh one");
    };
    return {"soak",
            "Plays the whole game from its start by random taps, swipes, keys, car changes, pauses and trips through "
            "the menus, "
            "and reports errors, positions that are not numbers, screens with no way out, memory and objects",
            [own](const Options& options) { soak(options, *own); }, addOptions};
}

} // namespace lab
