/*
 * Builds the result screen's widgets and links them to the components that run it. The page is a
 * row of two halves: a summary column with the header, level card, level-up badge and buttons, and
 * a reward track that slides in from the right. The smaller builders make one part each and return
 * what must be linked; addResultScreen calls them and passes the references on to the window, the
 * intro player and the presenter. The intro's steps drive the animators that addPanelAnimator put
 * on the panels, so a panel has to exist before the step list is written.
 */
#include "content/screens/results/result_screen.hpp"

#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "content/screens/results/reward_elements.hpp"
#include "content/screens/widgets.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/effects/canvas_particles.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/menus/tweens/ui_panel_tween.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/result_screen_intro.hpp"
#include "game/progress/reward_element_animation.hpp"
#include "game/progress/reward_list.hpp"
#include "game/services/ad_components.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

using Step = ResultScreenIntroPlayer::AnimationStep;
using Kind = ResultScreenIntroPlayer::StepKind;

constexpr int sortOrder = 30;             // Over the HUD and the pause menu, under the rate-us prompt.
constexpr float sideWidth = 540;          // Of the column with the level and the buttons.
constexpr float rewardsWidth = 580;       // Of the reward track.
constexpr float rewardsSlideTime = 0.35f; // Seconds.
// The two halves and the gap between them: 540 + 580 = 1120 plus Theme::large. addResultScreen
// lays half of this out to either side of the screen's middle, so a change to either width keeps
// the page centred.
constexpr float pageWidth = sideWidth + Theme::large + rewardsWidth;
constexpr float panelShowTime = 0.3f; // Seconds for a panel to come in.
constexpr float levelUpTime = 0.55f;  // Seconds for the level's number to turn over.
constexpr float cellSize = 96;        // Of the level's badge.
constexpr float barHeight = 22;

/// A panel that the intro fades and pops in: "Hidden", then "Show".
Animator& addPanelAnimator(const Box& panel, float from = 0.92f) {
    // The group, the transform and the animator all belong to the panel's own object, so the
    // references that the poses keep point at parts of the object being animated.
    CanvasGroup& group = panel.add<CanvasGroup>();
    Transform& transform = panel.object().transform();
    Animator& animator = panel.add<Animator>();
    // Unscaled time lets the panel come in even while the game's time is slowed or stopped.
    animator.unscaledTime = true;
    animator.states = {
        {.name = ResultScreenIntroPlayer::hiddenState,
         .pose =
             [&group, &transform, from](float) {
                 group.setAlpha(0);
                 transform.setLocalScale(Vec3(from));
             }},
        {.name = "Show",
         .length = panelShowTime,
         .pose =
             [&group, &transform, from](float t) {
                 // The alpha is full at t = 0.5, that is after 0.15 of the 0.3 seconds, so the
                 // last half of the pop is seen on an opaque panel.
                 group.setAlpha(clamp01(2 * t));
                 // OutBack rises above 1 before it settles. The unclamped lerp lets the scale
                 // follow it past full size, where a clamped one would flatten the bounce.
                 transform.setLocalScale(Vec3(lerpUnclamped(from, 1.f, eased(Ease::OutBack, t))));
             }},
    };
    return animator;
}

// The name "Show" has to match the state that addPanelAnimator defines, since the step finds its
// state by that text.
Step animatorStep(Animator& animator, bool optional = false) {
    return {._kind = Kind::Animator, ._animator = animator, ._stateName = "Show", ._optional = optional};
}

ParticleSystem& addSpark(Object& tip) {
    tip.add<CanvasParticles>();
    ParticleSystem& sparks = tip.add<ParticleSystem>();
    // Switching the tip's object on does not start the sparks by itself; they wait until they are
    // told to play.
    sparks.playOnEnable = false;
    sparks.unscaledTime = true;
    sparks.emission.perSecond = 70;
    sparks.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 4};
    sparks.start = {.lifetime = {0.25f, 0.5f},
                    .speed = {40, 120},
                    .size = {6, 14},
                    .color = Color::hex(0xFFF1C4),
                    .otherColor = Theme::accent};
    // A spark shrinks evenly to nothing over its life, half size at half its time, so that none
    // vanishes while still large.
    sparks.life = {.drag = 3, .size = Curve::linear({{0, 1}, {1, 0}})};
    sparks.setMaterial(engineSystem<EffectMaterials>().softDot);
    return sparks;
}

/// The badge with the level's number, whose two cells take turns, and the bar beside it.
LevelView& addLevelBar(const Box& card) {
    const Box row = card.row(Theme::gap).named("Level row");
    const Box badge = row.box("Level Container").size(cellSize, cellSize);
    badge.image(roundedSprite(cellSize / 2), Theme::accent).fill();
    const TextStyle numberStyle{Typeface::Display, 48, Anchor::Center};
    // Both numbers fill the same badge, one on top of the other. The second stays hidden until the
    // level-up state reaches its turning point.
    const auto first = badge.text("1", numberStyle, Theme::onAccent).named("Level").fill();
    const auto second = badge.text("2", numberStyle, Theme::onAccent).named("Next level").fill().hidden();

    const Box column = row.column(Theme::small).grow();
    column.label({"ResultScreen/Level", "Your level"}, Theme::mutedText);
    const Box track = column.box("Bar").height(barHeight);
    track.image(roundedSprite(barHeight / 2), Theme::well).fill();
    const auto fill = track.image(roundedSprite(barHeight / 2), Theme::accent).named("Fill").fill();
    fill->setGradient({1, 0.85f, 0.55f}, Color::white, 0);
    fill->setFillMethod(FillMethod::FromLeft);
    fill->setFillAmount(0);
    // These two boxes mark the ends of the bar, and the view takes them as the start and end for
    // its spark. They are anchored to the track, so they follow its width, which the layout
    // decides.
    const Box start = track.box("Spark start").at(Anchor::Left).size(1, 1);
    const Box end = track.box("Spark end").at(Anchor::Right).size(1, 1);
    const Box tip = track.box("Spark").at(Anchor::Left).size(1, 1).hidden();
    addSpark(tip.object());

    LevelView& view = badge.add<LevelView>();
    view._prevLevelText = first;
    view._currentLevelText = second;
    view._progressBar = fill;
    view._progressParticle = tip.object().transform();
    view._particleStart = start.object().transform();
    view._particleEnd = end.object().transform();

    Transform& badgeTransform = badge.object().transform();
    Animator& animator = badge.add<Animator>();
    animator.unscaledTime = true;
    // The poses outlive this function, while the widget handles are its locals. Capturing
    // references to the text components themselves avoids keeping a reference to a dead local.
    Text& old = *first;
    Text& next = *second;
    animator.states = {
        {.name = LevelView::levelUpState,
         .length = levelUpTime,
         .pose =
             [&badgeTransform, &old, &next](float t) {
                 // The old number shrinks away, then the new one swells in past its size.
                 const bool turned = t >= 0.4f;
                 // The old number is gone at t = 0.4: at t = 0.2 its scale is 1 - 0.2 / 0.4 = 0.5,
                 // and from the turn on it is held at 0.
                 old.transform().setLocalScale(Vec3(turned ? 0 : 1 - t / 0.4f));
                 next.object().setActive(turned);
                 // The remaining 0.6 of the time is stretched to a full 0 to 1 for the easing: t =
                 // 0.7 gives 0.3 / 0.6 = 0.5. Before the turn the scale is 0, so the new number
                 // starts from nothing.
                 const float grow = turned ? eased(Ease::OutBack, (t - 0.4f) / 0.6f) : 0;
                 next.transform().setLocalScale(Vec3(grow));
                 // The badge swells to 1.15 at t = 0.5 and is back at 1 at both ends, so the state
                 // leaves no scale behind.
                 badgeTransform.setLocalScale(Vec3(1 + 0.15f * std::sin(t * pi)));
             }},
        {.name = LevelView::showState,
         .length = 0.2f,
         .pose = [&badgeTransform](float t) { badgeTransform.setLocalScale(Vec3(lerp(0.9f, 1.f, t))); }},
    };
    // The animator starts disabled, so neither state poses the badge until something enables it.
    animator.setEnabled(false);
    return view;
}

Widget<Button> addX2Button(const Box& row) {
    const auto button = row.button({"ResultScreen/DoublePoints", "x2 points"}, "smart_display").named("x2");
    return button;
}

// The frame's own close button is hidden, which leaves the OK button given to the window as the
// way to dismiss the popup. The popup starts hidden, and the window holds its root in order to
// show it.
Box addNoAdPopup(const Box& safe, ResultScreenWindow& window) {
    const DialogFrame frame = safe.dialog({"ResultScreen/NoAdTitle", "No video right now"}, 520);
    frame.close.hidden();
    frame.body.label({"ResultScreen/NoAdText", "Try again in a moment."}, Theme::mutedText);
    window._noAdButton = frame.buttons.primaryButton({"Dialogs/Accept", "OK"});
    window._noAdPopup = frame.root.object();
    frame.root.hidden();
    return frame.root;
}

/// Cuts a list's viewport down to whole rows from its top, so that the list at either end, or scrolled to a row's top
/// as the track is, shows no row in part. The rest of the height is left empty below it.
class WholeRowsFitter final : public LayoutController {
public:
    explicit WholeRowsFitter(float row) : row_(row) {}

private:
    // Only the vertical axis is fitted, and without a parent there is no height to measure. The
    // sum below takes the offsets as distances from the parent's edges, so the viewport has to be
    // stretched over its parent from bottom to top.
    void fitSelf(int axis) override {
        const RectTransform* parent = rect().parent();
        if (axis != 1 || !parent)
            return;
        Vec2 min = rect().offsetMin();
        const Vec2 max = rect().offsetMax();
        const float room = parent->size().y + max.y; // Below the top margin.
        // The small addition keeps a rounding error from costing a row: 399.999 / 100 would
        // otherwise floor to 3. With 450 units of room and rows of 100, four rows fit and the
        // bottom offset becomes 50. When not even one row fits, the offset is 0 and the viewport
        // keeps all its height.
        const float rows = std::floor(room / row_ + 0.01f);
        min.y = rows >= 1 ? room - rows * row_ : 0;
        rect().setOffsets(min, max);
    }

    float row_;
};

RewardListPresenter& addRewardTrack(const Box& page) {
    // The panel slides in over its place in the row, from beyond the right edge.
    const Box place = page.box("Rewards").width(rewardsWidth).tall();
    const Box panel = place.panel("Rewards panel").fill();
    panel.heading({"ResultScreen/Rewards", "Level rewards"});
    const auto scroller = panel.scrollList(0).named("Reward list").grow();
    // The fitter goes on the viewport and not on the content, which has to stay as long as the
    // list. It counts in rewardElementHeight, the same height that every element is built with.
    scroller->viewport->object().add<WholeRowsFitter>(rewardElementHeight);
    auto& presenter = panel.add<RewardListPresenter>();
    presenter._catalog = rewardElementsCatalog();
    presenter._rewardsContainer = scroller->content;
    auto& focus = panel.add<RewardListScroller>();
    focus._scrollRect = scroller;
    presenter._scroller = focus;
    presenter._freeroamMaps = mapChoices();
    presenter._transitionPlayer = panel.add<RewardListLevelTransitionPlayer>();

    auto& tween = panel.add<UiPanelTween>();
    tween._animationType = UiPanelTween::AnimationType::Move;
    // Positions are offsets from the panel's place in the row: hidden lies the panel's width plus
    // two large gaps to the right, shown is the place itself.
    tween._hiddenPosition = {rewardsWidth + 2 * Theme::large, 0};
    tween._shownPosition = {0, 0};
    tween._duration = rewardsSlideTime;
    // This has to follow the settings above, because it uses the hidden position to put the panel
    // out of view from the start.
    tween.MoveToHidePosition();
    presenter._panelTween = tween;
    return presenter;
}

} // namespace

ResultScreenPresenter& addResultScreen(Object& contextRoot) {
    Object& root = contextRoot.addChild("Result screen");
    const Box safe = screen(root, sortOrder);
    safe.backdrop();
    auto& window = root.add<ResultScreenWindow>();
    auto& intro = root.add<ResultScreenIntroPlayer>();
    intro._stepDelay = 0.08f;

    // The two halves stay together in the middle of a wide screen.
    const Box page = safe.row(Theme::large)
                         .named("Page")
                         .fill({0.5f, 0}, {0.5f, 1}, {-pageWidth / 2, -pageWidth / 2, Theme::margin, Theme::margin});
    const Box side = page.column(Theme::gap).named("Summary").width(sideWidth).tall();
    // This spacer and the one after the buttons share the spare height, which holds the summary in
    // the vertical middle of the page.
    side.spacer();

    const Box header = side.column(Theme::small).named("Header");
    header.title({"ResultScreen/Title", "Level complete!"});
    window._levelInfoText = header.heading("").named("Scenario line");
    window._levelInfoText->setColor(Theme::mutedText);
    Animator& headerAnimator = addPanelAnimator(header);

    const Box levelCard = side.card("Level card").padding(Theme::gap);
    LevelView& bar = addLevelBar(levelCard);
    intro._levelView = bar;
    Animator& levelAnimator = addPanelAnimator(levelCard);

    const Box levelUp = side.row().named("Level up").align(Anchor::Center);
    levelUp.badge({"ResultScreen/LevelUp", "LEVEL UP!"}, Theme::good, "arrow_upward");
    // A start at 0.4 of full size, against 0.92 for the other panels, makes this badge burst in
    // rather than settle.
    Animator& levelUpAnimator = addPanelAnimator(levelUp, 0.4f);

    const Box buttons = side.row(Theme::gap).named("Buttons");
    window._homeButton = buttons.iconButton("home").named("Home");
    window._rewardedButton = addX2Button(buttons).grow();
    window._nextButton = buttons.primaryButton({"ResultScreen/Next", "Next level"}, "arrow_forward").grow();
    // Next and Restart are two ways on that share one place in the row. As built, Next shows and
    // Restart does not.
    window._restartButton = buttons.primaryButton({"ResultScreen/Restart", "Play again"}, "replay").grow().hidden();
    // Either way on is the end of a mission, a moment that may carry an ad.
    for (const Ref<Button>& onward : {window._nextButton, window._restartButton})
        onward->object().add<ShowInterOnClick>();
    Animator& buttonsAnimator = addPanelAnimator(buttons);
    side.spacer();

    RewardListPresenter& rewards = addRewardTrack(page);
    addNoAdPopup(safe, window);

    // The order matters: the level card is in before the LevelView step plays on it, the level-up
    // badge follows that step, and the callback comes after the buttons. The badge is the one
    // optional step. The LevelView and Callback steps carry no animator of their own.
    intro._steps = {
        animatorStep(headerAnimator),        animatorStep(levelAnimator),   {._kind = Kind::LevelView},
        animatorStep(levelUpAnimator, true), animatorStep(buttonsAnimator), {._kind = Kind::Callback},
    };

    // The presenter sits on the context's object and not on the screen's root, so it is not on the
    // object that is switched off just below.
    auto& presenter = contextRoot.add<ResultScreenPresenter>();
    presenter._window = window;
    presenter._introPlayer = intro;
    presenter._rewardListPresenter = rewards;
    root.setActive(false);
    return presenter;
}

} // namespace content
