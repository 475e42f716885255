/*
 * Builds the rating dialog under a given parent and hands its parts to RateUsView, with the stars
 * and the fading group going to RateUsViewAnimations as well.
 */
#include "content/screens/menus/rate_us_window.hpp"

#include "content/screens/widgets.hpp"
#include "engine/ui/canvas.hpp"
#include "game/services/rate_us_view.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 40; // Over every menu.
constexpr int starCount = 5;
constexpr float starSize = 72;

Ref<RateUsStar> addStar(const Box& row) {
    // The row places the cell; the star flies in inside it, so that its resting place is the cell's middle whether
    // or not the row has been laid out yet.
    const Box cell = row.box("Star").size(starSize, starSize);
    // A clear image gives the cell an area to tap that stays in place while the face moves.
    cell.add<SpriteImage>(nullptr, Color::clear);
    const Box face = cell.box("Face");
    const auto empty = face.icon("star_border", starSize, Theme::mutedText).fill();
    const auto full = face.icon("star", starSize, Theme::accent).named("Selected").fill();
    Toggle& toggle = cell.add<Toggle>();
    toggle.targetGraphic = empty;
    // The filled star serves both as the toggle's checkmark and as the star's _selected, over the
    // outline that is there in either state.
    toggle.checkmark = full;
    auto& star = cell.add<RateUsStar>();
    // The face is what moves and fades, so the star gets its rect and canvas group, not those of
    // the cell.
    star._self = face.rect();
    star._toggle = toggle;
    star._canvasGroup = face.add<CanvasGroup>();
    star._selected = full;
    return star;
}

} // namespace

RateUsView& addRateUsWindow(Object& parent) {
    Object& root = parent.addChild("Rate us");
    const Box safe = screen(root, sortOrder);
    auto& view = root.add<RateUsView>();
    root.add<RateUsIOSHelper>();
    auto& animations = root.add<RateUsViewAnimations>();
    view._animations = animations;

    const DialogFrame frame = safe.dialog({"RateUs/Title", "Enjoying the crashes?"}, 560);
    view._root = frame.root.object();
    view._closeButton = frame.close;
    // The blocker around the dialog becomes a button, so that a tap beside the dialog reaches the
    // view too.
    view._fadeButton = frame.blocker.add<Button>();
    animations._canvasGroup = frame.root.add<CanvasGroup>();
    frame.body.label({"RateUs/Text", "Tap a star to rate the game."}, Theme::mutedText);
    const Box stars = frame.body.row(Theme::small).named("Stars").align(Anchor::Center);
    for (int i = 0; i < starCount; ++i)
        view._stars.push_back(addStar(stars));
    // This has to follow the loop, as the list is still empty before it.
    animations._stars = view._stars;
    view._okButton = frame.buttons.primaryButton({"Dialogs/Accept", "OK"});
    // Only the dialog's frame is hidden. The root stays active with the view on it.
    frame.root.hidden();
    return view;
}

} // namespace content
