/*
 * Builds the window of daily gifts: a row of day cells, a progress strip below them, a row of
 * actions, and a popup for when there is no video. A cell holds its three looks at once, and its
 * ProgressCell gets a reference to each of them to switch between. The strip is one full-length
 * bar behind a mask, whose widths come from a table worked out here. addSevenDayReward puts the
 * parts together, leaves both dialogs hidden and links the window to the service that it returns.
 */
#include "content/screens/results/seven_day_window.hpp"

#include "content/screens/results/car_picture.hpp"
#include "content/screens/widgets.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/progress/seven_day_reward.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 35; // Over the pause menu and the result screen, under the rate-us prompt.
constexpr Vec2 cellSize{132, 168};
constexpr float cellGap = 12;
constexpr float stripHeight = 12;
constexpr Vec2 tankPictureSize{116, 65};
constexpr int days = SevenDayRewardService::TOTAL_DAYS;
// The cells and the gaps between them: for 7 days, 7 * 132 + 6 * 12 = 996. The strip and the
// dialog are sized from this as well, so they follow a change in the cells.
constexpr float rowWidth = days * cellSize.x + (days - 1) * cellGap;

/// How far the green strip reaches after each step: none, then to the middle of each gap between cells, then all.
std::vector<float> stripWidths() {
    // The table has one more entry than there are days, because entry 0 stands for no progress.
    // Step 1 gives 144 - 6 = 138, which is one cell and half a gap, and step 2 gives 282. The last
    // step has no gap after it and takes the whole row.
    std::vector<float> widths{0};
    for (int step = 1; step < days; ++step)
        widths.push_back(step * (cellSize.x + cellGap) - cellGap / 2);
    widths.push_back(rowWidth);
    return widths;
}

/// The look of one state of a cell: its plate, icon and the day's name.
Box cellLook(const Box& cell, const char* name, Color plate, Color ink, std::string_view icon, int day,
             ProgressCell& view) {
    const Box look = cell.box(name).fill();
    look.image(roundedSprite(Theme::controlRadius), plate).fill();
    const Box column = look.column(Theme::small).fill(Theme::small).align(Anchor::Center);
    // Each look has a day label of its own, so a cell ends up with three in this list. They start
    // empty, and all of them need the same text, whichever look is shown.
    view._daysText.push_back(column.label("").named("Day").align(Anchor::Center));
    view._daysText.back()->setColor(ink);
    // Days before the last show the icon that was passed in. For the last day the icon is not
    // used, and all three looks carry the car's picture instead.
    if (day < days) {
        column.icon(icon, 52, ink).named("Picture");
        return look;
    }
    // The last day shows the car that it gives.
    const Box frame =
        column.image(roundedSprite(Theme::small)).named("Frame").size(tankPictureSize.x, tankPictureSize.y);
    frame.add<Mask>(Mask::Shape::Graphic, false);
    const auto picture = frame.image(nullptr).named("Tank picture").fill();
    // At 116 units wide a 16:9 picture is 65.25 high, so the mask trims a quarter of a unit from
    // it and no empty edge is left.
    picture.add<AspectFitter>(AspectFitter::Mode::CoverParent, 16.f / 9.f);
    auto& fetch = picture.add<CarPicture>();
    fetch.image = picture;
    fetch.carId = SevenDayRewardService::TANK_CAR_ID;
    column.note({"SevenDays/Tank", "Tank"}, ink).align(Anchor::Center);
    return look;
}

// Days count from 1 here. Nothing in this function hides a look, so which of the three is seen is
// left to the view.
ProgressCell& addCell(const Box& row, int day) {
    const Box cell = row.box(fmt::format("Day {}", day)).size(cellSize.x, cellSize.y);
    auto& view = cell.add<ProgressCell>();
    const Box ready = cellLook(cell, "Ready", Theme::accent, Theme::onAccent, "redeem", day, view);
    // The negative margin draws the glow 4 units outside the cell on every side, which still fits
    // in the gap of 12.
    ready.image(frameSprite(Theme::controlRadius, 3), Color::white.withAlpha(0.8f)).named("Glow").fill(-4);
    view._readyForClaim = ready.object();
    const Box claimed = cellLook(cell, "Claimed", Theme::good.withAlpha(0.25f), Theme::good, "check_circle", day, view);
    view._claimed = claimed.object();
    const Box waiting = cellLook(cell, "Waiting", Theme::raised, Theme::mutedText, "redeem", day, view);
    waiting.icon("lock", 22, Theme::mutedText).inset(Anchor::TopRight, Theme::small);
    view._notReadyForClaim = waiting.object();
    return view;
}

void addStrip(const Box& body, SevenDayRewardWindow& window) {
    const Box track = body.box("Strip").size(rowWidth, stripHeight);
    track.image(roundedSprite(stripHeight / 2), Theme::well).fill();
    // This box is the mask. It is pinned to the left and starts with no width, so the strip looks
    // empty until the window gives it a width from the table.
    const Box filled = track.box("Reached").at(Anchor::Left).size(0, stripHeight);
    filled.add<Mask>();
    // The bar is tied to the mask's left edge only and has the full row's width at all times. A
    // widening mask uncovers more of it; a bar stretched with the mask would have its rounded ends
    // squeezed at small widths.
    filled.image(roundedSprite(stripHeight / 2), Theme::good).fill({0, 0}, {0, 1}, {0, -rowWidth, 0, 0});
    window._maskRect = filled.rect();
    window._maskWidths = stripWidths();
}

void addButtons(const Box& body, SevenDayRewardWindow& window) {
    const Box row = body.row().named("Actions").align(Anchor::Center);
    // The claim button, the skip button and the timer are equally wide and all start hidden, so
    // they can take the same place in turn without the row changing its size.
    const auto claim = row.primaryButton({"SevenDays/Claim", "Claim"}, "redeem").width(320).hidden();
    window._claimButton = claim.add<ClaimButton>();
    window._claimButton->_button = claim;
    const auto skip = row.button({"SevenDays/Skip", "Open the next day"}, "smart_display").width(320).hidden();
    window._skipDayButton = skip.add<SkipDayButton>();
    window._skipDayButton->_button = skip;

    const Box timer = row.card("Timer").width(320).height(Theme::controlHeight).hidden();
    const Box line = timer.row(Theme::small).align(Anchor::Center).grow();
    line.icon("schedule", 26, Theme::mutedText);
    line.label({"SevenDays/NextIn", "Next day in"}, Theme::mutedText);
    auto& countdown = timer.add<TimerButton>();
    countdown._cooldownText = line.label("00:00").named("Countdown");
    window._timerButton = countdown;
}

// The texts use the result screen's keys, so a single translation serves both popups.
void addNoAdPopup(const Box& safe, SevenDayRewardWindow& window) {
    const DialogFrame frame = safe.dialog({"ResultScreen/NoAdTitle", "No video right now"}, 520);
    frame.close.hidden();
    frame.body.label({"ResultScreen/NoAdText", "Try again in a moment."}, Theme::mutedText);
    window._noAdCloseButton = frame.buttons.primaryButton({"Dialogs/Accept", "OK"});
    window._noAdWindow = frame.root.object();
    frame.root.hidden();
}

} // namespace

SevenDayRewardService& addSevenDayReward(Object& contextRoot) {
    Object& root = contextRoot.addChild("Seven-day reward");
    const Box safe = screen(root, sortOrder);
    auto& window = root.add<SevenDayRewardWindow>();

    // The dialog is wider than the row of cells by a margin and a small gap on each side, so that
    // the cells fit inside its padding.
    const DialogFrame frame =
        safe.dialog({"SevenDays/Title", "Daily gifts"}, rowWidth + 2 * (Theme::margin + Theme::small));
    window._root = frame.root.object();
    window._closeButton = frame.close;
    // The area round the dialog gets a button too, which lets the window react to a click beside
    // the dialog.
    window._fadeButton = frame.blocker.add<Button>();
    frame.body.label({"SevenDays/Text", "Come back every day for a gift. On day 7 the tank is yours."},
                     Theme::mutedText);
    const Box cells = frame.body.row(cellGap).named("Cells");
    // The cells are added in order of days, so day 1 is at index 0.
    for (int day = 1; day <= days; ++day)
        window._cells.push_back(addCell(cells, day));
    addStrip(frame.body, window);
    addButtons(frame.body, window);
    // The actions stand in the body under the strip, so the frame's own row of buttons is not
    // needed.
    frame.buttons.hidden();
    frame.root.hidden();
    addNoAdPopup(safe, window);

    // The service goes on the context's object, outside the window's tree.
    auto& service = contextRoot.add<SevenDayRewardService>();
    service._window = window;
    return service;
}

} // namespace content
