/*
 * Makes the containers from which screens are put together: rows, columns, panels, scrolling lists
 * and dialogs. Each adds a child to the widget that it is called on, gives it a layout or a look
 * and returns it, so that calls can be chained. The larger ones are built from the smaller: dialog
 * combines a backdrop, a panel, rows and a column, and the three scrolling kinds put a layout on
 * the content that scroller prepares. Where an axis is passed, 0 runs across and 1 runs down.
 */
#include "content/screens/widget_parts.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float scrollbarWidth = 6;
constexpr float settingLabelWidth = 190;
constexpr float bleed = 400; // Units by which a backdrop reaches past its parent, to cover the unsafe margins too.

// Lays the track along the view's bottom edge for axis 0 and along its right edge for axis 1. The
// track has no thickness by its anchors; the negative inset widens it by 6 units into the view.
Scrollbar& addScrollbar(const Box& view, int axis) {
    const auto track = view.image(roundedSprite(scrollbarWidth / 2), Theme::line).named("Scrollbar");
    if (axis == 0)
        track.fill({0, 0}, {1, 0}, {0, 0, -scrollbarWidth, 0});
    else
        track.fill({1, 0}, {1, 1}, {-scrollbarWidth, 0, 0, 0});
    // Lets the track itself be pressed, not just the handle.
    track->takesPointers = true;
    Scrollbar& bar = track.add<Scrollbar>();
    bar.direction = axis == 0 ? Direction::LeftToRight : Direction::BottomToTop;
    bar.handle = track.image(roundedSprite(scrollbarWidth / 2), Theme::mutedText).named("Handle").fill().rect();
    return bar;
}

} // namespace

// The image goes on the widget's own object, whereas the rim and the halo are children of it.
SpriteImage& addPlate(const WidgetBase& widget, float radius, Color color) {
    return widget.add<SpriteImage>(roundedSprite(radius), color);
}

Widget<SpriteImage> addRim(const WidgetBase& widget, float radius) {
    const auto rim = widget.image(frameSprite(radius, 1.5f), Color::white.withAlpha(0.16f)).named("Rim").fill();
    rim->setGradient(Color::white.withAlpha(0.3f), Color::white);
    return rim;
}

Widget<SpriteImage> addHalo(const WidgetBase& widget, float radius, float reach, Color color) {
    // The negative inset makes the image larger by the reach on every side, which is the rectangle
    // that haloSprite is drawn for. The two have to use the same reach.
    return widget.image(haloSprite(radius, reach), color).named("Halo").fill(-reach);
}

Box WidgetBase::box(std::string name) const {
    const Box made = child(std::move(name));
    // A fitter would shrink the box to its content. A plain box takes its size from its parent
    // instead, so a fitter that came with the child is switched off.
    if (SizeFitter* fitter = made.object().get<SizeFitter>()) {
        fitter->setEnabled(false);
        made->stretch();
    }
    return made;
}

Box WidgetBase::row(float spacing) const {
    const Box made = child("Row");
    lineUp(made.object(), 0, spacing);
    return made;
}

Box WidgetBase::column(float spacing) const {
    const Box made = child("Column");
    lineUp(made.object(), 1, spacing);
    return made;
}

Box WidgetBase::grid(Vec2 cellSize, int columns, float spacing) const {
    const Box made = child("Grid");
    GridLayout& layout = made.add<GridLayout>();
    layout.cellSize = cellSize;
    layout.columns = columns;
    layout.spacing = Vec2(spacing);
    layout.alignment = Anchor::Top;
    return made;
}

Box WidgetBase::panel(std::string name) const {
    const Box made = child(std::move(name));
    addPlate(made, Theme::panelRadius, Theme::panel).setGradient(Color::white, {1.35f, 1.35f, 1.35f});
    lineUp(made.object(), 1, Theme::gap, Theme::margin);
    // The halo and the rim are made here, ahead of whatever the caller adds, so they come before
    // the content among the children.
    addHalo(made, Theme::panelRadius, 28, Color::black.withAlpha(0.35f));
    addRim(made, Theme::panelRadius);
    return made;
}

Box WidgetBase::card(std::string name) const {
    const Box made = child(std::move(name));
    addPlate(made, Theme::controlRadius, Theme::card);
    lineUp(made.object(), 1, Theme::small, Theme::gap);
    return made;
}

Box WidgetBase::hudPlate(std::string name) const {
    const Box made = child(std::move(name));
    // Presses on the plate go through to what lies behind it.
    addPlate(made, Theme::controlRadius, Theme::hudPanel).takesPointers = false;
    lineUp(made.object(), 0, Theme::small, {Theme::gap, Theme::small}).alignment = Anchor::Center;
    return made;
}

Box WidgetBase::setting(const Words& words, std::string_view icon) const {
    const Box made = child(words.text + " setting");
    lineUp(made.object(), 0, Theme::gap);
    layoutElementOf(made).min.y = Theme::controlHeight;
    // Without an icon nothing is put in its place, so the caption moves to the start of the row.
    if (!icon.empty())
        made.icon(icon, Theme::iconSize, Theme::mutedText);
    // The fixed width makes the controls of settings in one column begin at the same place,
    // however long their captions are.
    addCaption(made, words, Theme::label, Theme::text).width(settingLabelWidth);
    return made;
}

Box WidgetBase::spacer() const {
    // Takes up the free room in a line and so pushes its neighbours apart.
    return child("Spacer").grow();
}

Box WidgetBase::divider() const {
    constexpr float thickness = 2;
    const auto made = image(nullptr, Theme::line).named("Divider");
    // In a row the line stands upright, 2 units wide; anywhere else it lies flat, 2 units high.
    // The parent's layout has to be in place before this call.
    return inside_->get<HorizontalLayout>() ? made.width(thickness).tall() : made.height(thickness);
}

// Three levels: the view, which holds the scrollbar; the viewport, which clips; and the content,
// which moves and grows with its items.
Widget<ScrollView> WidgetBase::scroller(int axis) const {
    const Box made = box("Scroll view");
    layoutElementOf(made).flexible = Vec2(1);
    // Invisible, but it gives the view a surface to be dragged by in the spaces between items.
    made.add<SpriteImage>(nullptr, Color::clear);
    const float gutter = scrollbarWidth + Theme::small;
    // Leaves 6 + 8 = 14 units free for the scrollbar, on the right for axis 1 and at the bottom
    // for axis 0.
    const Box viewport = made.box("Viewport").fill({0, axis == 1 ? gutter : 0, 0, axis == 0 ? gutter : 0});
    viewport.add<Mask>();

    RectTransform& content = RectTransform::create(viewport.object(), "Content");
    content.setPivot(toShare(Anchor::TopLeft));
    // Stretched across the scrolling axis and free along it: a vertical list takes the viewport's
    // width, and the fitter sets its height from the items. The pivot keeps the top left corner in
    // place as it grows.
    content.stretch(axis == 0 ? Vec2(0, 0) : Vec2(0, 1), axis == 0 ? Vec2(0, 1) : Vec2(1, 1));
    content.object().add<SizeFitter>(axis == 0, axis == 1);

    ScrollView& view = made.add<ScrollView>();
    view.viewport = viewport;
    view.content = content;
    view.horizontal = axis == 0;
    view.vertical = axis == 1;
    view.setScrollbar(axis, addScrollbar(made, axis));
    // The content comes last as the place for children, so that what is added to this widget
    // scrolls with it and does not land beside the scrollbar.
    return {view, made.object(), content.object()};
}

Widget<ScrollView> WidgetBase::scrollList(float spacing) const {
    const auto made = scroller(1);
    lineUp(made->content->object(), 1, spacing);
    return made;
}

Widget<ScrollView> WidgetBase::scrollRow(float spacing) const {
    const auto made = scroller(0);
    lineUp(made->content->object(), 0, spacing);
    return made;
}

Widget<ScrollView> WidgetBase::scrollGrid(Vec2 cellSize, float spacing) const {
    const auto made = scroller(1);
    // The grid layout goes on the content itself and not on a new child, so the lines below find
    // it there.
    becoming(made->content->object()).grid(cellSize, 0, spacing);
    // Whole columns, with no strip of the list left empty beside them.
    made->content->object().require<GridLayout>().widensCells = true;
    // The width has to remain the viewport's, because the cells are widened to fill it.
    made->content->object().require<SizeFitter>().fitsWidth = false;
    return made;
}

Box WidgetBase::backdrop(std::string name) const {
    const Box made = child(std::move(name)).fill();
    const Box blur = made.box("Blur").fill(-bleed);
    blur.add<BlurImage>();
    // A child of the blur, so it reaches equally far and lies over it.
    blur.image(nullptr, Theme::shade).named("Shade").fill();
    return made;
}

DialogFrame WidgetBase::dialog(const Words& title, float width) const {
    const Box root = child(title.text + " dialog").fill();
    // Made before the window, so that it lies behind it.
    const Box blocker = root.backdrop("Blocker");
    const Box window = root.panel().at(Anchor::Center).width(width);
    // Roomier than a plain panel: 24 + 8 = 32 units of padding and a spacing of 24 in place of 16.
    window.padding(Theme::margin + Theme::small);
    window.object().require<LineLayout>().spacing = Theme::margin;

    const Box header = window.row().named("Header");
    // The title takes the free width, which moves the close button to the far end.
    const auto heading = header.heading(title).named("Title").grow();
    const auto close = header.iconButton("close", Theme::controlHeight - Theme::small);
    const Box body = window.column().named("Body");
    const Box buttons = window.row().named("Buttons");
    // The buttons share the whole width of the window.
    buttons.object().require<LineLayout>().expandsWidth = true;
    // Matched to the fields of DialogFrame by position, so the order has to follow its
    // declaration.
    return {root, blocker, window, heading, close, body, buttons};
}

} // namespace content
