#pragma once

#include "content/screens/theme.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "engine/ui/text/text.hpp"

// The kit that every screen is built from. Each call adds a child and returns a handle, which can be sized and placed,
// given children of its own, and assigned to a `Ref` of its component:
//
//     Box card = screen(root).panel("Pause").at(Anchor::Center).width(480);
//     card.heading({"pause_title", "Paused"});
//     view.volume = card.setting("Volume", "volume_up").slider().grow();
//     view.resume = card.primaryButton("Resume", "play_arrow");
//
// A widget is as large as its content until told otherwise. Columns stretch their children sideways; rows centre theirs
// in height. Icons are named as in Material Icons.

namespace content {

/// What a widget says: a fixed text, or a key of the language tables with the text to show where it is missing.
struct Words {
    std::string key;
    std::string text;

    Words(const char* text = "") : text(text) {}
    Words(std::string text) : text(std::move(text)) {}
    Words(std::string key, std::string text) : key(std::move(key)), text(std::move(text)) {}
    Words(const char* key, const char* text) : key(key), text(text) {}
};

template <class T>
class Widget;
using Box = Widget<engine::RectTransform>;
struct DialogFrame;

/// What every handle can do, whatever its component.
class WidgetBase {
public:
    using Color = engine::Color;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    engine::Object& object() const { return *object_; }
    engine::RectTransform& rect() const { return object_->getOrAdd<engine::RectTransform>(); }
    template <class T, class... Args>
    T& add(Args&&... args) const {
        return object_->add<T>(std::forward<Args>(args)...);
    }
    /// The named object at any depth inside it; a missing one is an exception.
    template <class T = engine::RectTransform>
    Widget<T> part(std::string_view name) const {
        return findPart(name).require<T>();
    }
    /// The words on a button, toggle, tab, tile or badge.
    Widget<engine::Text> caption() const;

    // Containers.

    /// Unseen, and places nothing: its children go by `at` and `fill`. It fills a parent that is no row or column.
    Box box(std::string name = "Box") const;
    Box row(float spacing = Theme::gap) const;
    Box column(float spacing = Theme::gap) const;
    /// With 0 columns, as many as fit.
    Box grid(engine::Vec2 cellSize, int columns = 0, float spacing = Theme::gap) const;
    /// A padded column on a dark plate, which stops touches.
    Box panel(std::string name = "Panel") const;
    /// A lighter column for a group inside a panel.
    Box card(std::string name = "Card") const;
    /// A see-through row for readings over the running game; touches pass through it.
    Box hudPlate(std::string name = "Plate") const;
    /// A row with a label on the left; add the control to it.
    Box setting(const Words& words, std::string_view icon = {}) const;
    /// Takes the spare room of a row or column.
    Box spacer() const;
    Box divider() const;

    // Children added to these go into the scrolling content. They take the spare room of a row or column.
    Widget<engine::ScrollView> scrollList(float spacing = Theme::small) const;
    Widget<engine::ScrollView> scrollRow(float spacing = Theme::gap) const;
    /// Its cells widen to fill the width with whole columns.
    Widget<engine::ScrollView> scrollGrid(engine::Vec2 cellSize, float spacing = Theme::gap) const;

    /// Dims and blurs the whole canvas, past the safe area, and stops touches.
    Box backdrop(std::string name = "Backdrop") const;
    DialogFrame dialog(const Words& title, float width = 560) const;

    // Things to look at; touches pass through them.

    Widget<engine::Text> text(const Words& words, const engine::TextStyle& style, Color color = Theme::text) const;
    Widget<engine::Text> title(const Words& words) const;
    Widget<engine::Text> heading(const Words& words) const;
    Widget<engine::Text> label(const Words& words, Color color = Theme::text) const;
    Widget<engine::Text> note(const Words& words, Color color = Theme::mutedText) const;
    /// Centred and outlined, to be read against the scene.
    Widget<engine::Text> hudText(const Words& words, float size = 28, Color color = Theme::text) const;
    Widget<engine::Text> icon(std::string_view name, float size = Theme::iconSize, Color color = Theme::text) const;
    Widget<engine::SpriteImage> image(SpritePtr sprite, Color color = Color::white) const;
    Widget<engine::RawImage> picture(std::shared_ptr<engine::Texture> texture = {}) const;
    /// A small coloured tag, such as "NEW".
    Box badge(const Words& words, Color color = Theme::accent, std::string_view icon = {}) const;
    // The component of these two is the filled part: call `setFillAmount` on it.
    Widget<engine::SpriteImage> progressBar(float amount = 0, Color color = Theme::accent) const;
    Widget<engine::SpriteImage> progressRing(float amount = 0, float size = 72, Color color = Theme::accent) const;

    // Controls. Each is named after its words, or else its icon.

    /// For the one thing that the player most likely wants.
    Widget<engine::Button> primaryButton(const Words& words, std::string_view icon = {}) const;
    Widget<engine::Button> button(const Words& words, std::string_view icon = {}) const;
    /// Round; its part "Icon" is a text. `Theme::hudPanel` suits one over the running game.
    Widget<engine::Button> iconButton(std::string_view icon, float size = Theme::controlHeight,
                                      Color color = Theme::raised) const;
    /// A picture with a caption. Its parts are "Picture", a `SpriteImage`, and "Selection", an inactive frame.
    Widget<engine::Button> tile(const Words& words, SpritePtr picture = {}, engine::Vec2 size = {240, 160}) const;
    /// A whole row with a switch on the right; without words, only the switch.
    Widget<engine::Toggle> toggle(const Words& words = {}, bool on = false, std::string_view icon = {}) const;
    /// A strip for `tab`s, of which one is on.
    Widget<engine::ToggleGroup> tabs() const;
    /// Joins the nearest `ToggleGroup` above it.
    Widget<engine::Toggle> tab(const Words& words, bool on = false, std::string_view icon = {}) const;
    Widget<engine::Slider> slider(float value = 0, float min = 0, float max = 1) const;
    Widget<engine::Dropdown> dropdown(std::vector<std::string> options = {}, int value = 0) const;
    Widget<engine::InputField> input(const Words& placeholder = {}) const;

protected:
    WidgetBase(engine::Object& object, engine::Object& inside) : object_(&object), inside_(&inside) {}

    void placeAt(engine::Anchor anchor, engine::Vec2 offset) const;
    void stretch(engine::Vec2 min, engine::Vec2 max, engine::Insets margins) const;
    void setLength(int axis, float length) const;
    void setWeight(int axis, float weight) const;
    void setAlignment(engine::Anchor alignment) const;
    int parentAxis() const;
    engine::LayoutGroup& group() const { return inside_->require<engine::LayoutGroup>(); }

    engine::Object* object_;
    engine::Object* inside_; ///< Where children go.

private:
    friend WidgetBase becoming(engine::Object& object);

    Box child(std::string name) const;
    engine::Object& findPart(std::string_view name) const;
    Widget<engine::Button> filledButton(const Words& words, std::string_view icon, Color fill, Color ink) const;
    Widget<engine::ScrollView> scroller(int axis) const;

    bool buildsInPlace_ = false;
};

/// A handle to a piece of a screen that is being built, and to its component `T`. Not for keeping.
template <class T>
class Widget : public WidgetBase {
public:
    Widget(T& component) : Widget(component, component.object(), component.object()) {}
    Widget(T& component, engine::Object& object, engine::Object& inside)
        : WidgetBase(object, inside), component_(&component) {}
    /// Any widget is a `Box`.
    Widget(const WidgetBase& other) requires std::same_as<T, engine::RectTransform> : WidgetBase(other),
                                                                                      component_(&other.rect()) {}

    T& operator*() const { return *component_; }
    T* operator->() const { return component_; }
    template <class Base>
    requires std::derived_from<T, Base>
    operator engine::Ref<Base>() const { return *component_; }

    /// At a point of its parent, outside any row or column. Offsets run right and up.
    Widget at(engine::Anchor anchor, engine::Vec2 offset = {}) const {
        placeAt(anchor, offset);
        return *this;
    }
    /// In a corner or at an edge of its parent, so far inside it.
    Widget inset(engine::Anchor anchor, float margin = Theme::margin) const {
        return at(anchor, (1.f - 2.f * toShare(anchor)) * margin);
    }
    /// Over the whole parent, outside any row or column.
    Widget fill(engine::Insets margins = {}) const { return fill({0, 0}, {1, 1}, margins); }
    /// Over the part of the parent between two shares.
    Widget fill(engine::Vec2 min, engine::Vec2 max, engine::Insets margins = {}) const {
        stretch(min, max, margins);
        return *this;
    }

    Widget width(float width) const {
        setLength(0, width);
        return *this;
    }
    Widget height(float height) const {
        setLength(1, height);
        return *this;
    }
    Widget size(float width, float height) const { return this->width(width).height(height); }
    /// Shares the room along its row or column with the others that grow.
    Widget grow(float weight = 1) const {
        setWeight(parentAxis(), weight);
        return *this;
    }
    /// Takes the whole height of its row.
    Widget tall() const {
        setWeight(1, 1);
        return *this;
    }

    /// Of a text, or of the children of a row, column or grid.
    Widget align(engine::Anchor alignment) const {
        setAlignment(alignment);
        return *this;
    }
    /// Of a row, column or grid.
    Widget padding(engine::Insets padding) const {
        group().padding = padding;
        return *this;
    }
    Widget color(Color color) const {
        component_->object().template require<engine::Graphic>().setColor(color);
        return *this;
    }
    Widget named(std::string name) const {
        object_->name = std::move(name);
        return *this;
    }
    /// Inactive until the game shows it.
    Widget hidden() const {
        object_->setActive(false);
        return *this;
    }

private:
    T* component_;
};

/// A modal window. `root` covers the canvas, and holds `blocker` and then `panel`.
struct DialogFrame {
    Box root;
    Box blocker;
    Box panel;
    Widget<engine::Text> title;
    Widget<engine::Button> close; ///< Not wired to anything; hide it if the dialog has none.
    Box body;                     ///< A column.
    Box buttons;                  ///< A row whose children share the width.
};

/// Makes `root` an overlay canvas that scales with the screen, and gives its safe area.
Box screen(engine::Object& root, int sortOrder = 0);
/// The same on a new root object.
Box screen(std::string name, int sortOrder = 0);
/// Makes `root` a canvas in the scene, `size` units large.
Box worldScreen(engine::Object& root, engine::Vec2 size, float metresPerUnit = 0.01f);
/// For adding children to any object.
Box inside(engine::Object& object);
/// For the root of a prefab: `becoming(root).tile(...)` builds the widget on the object itself, not under it.
WidgetBase becoming(engine::Object& object);

} // namespace content
