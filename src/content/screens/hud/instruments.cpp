/*
 * Builds the HUD's round dial, with its rev counter, speedometer and gear reading, and the
 * separate pitch gauge. Bars on the dial are full rings cut down by addArc to a stretch of one
 * shared sweep, so a share of 0 to 1 means the same angle on both bands. Each add function makes
 * its images and texts first or alongside a gauge component, then hands them over through that
 * component's fields. Bars start empty, and the code here sets no live reading.
 */
#include "content/screens/hud/hud_art.hpp"
#include "content/screens/hud/hud_parts.hpp"
#include "content/screens/widget_parts.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/gauges.hpp"
#include "game/hud/views/panel_views.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// A ring on the dial, by its outer radius and its width, in shares of the dial's radius.
struct Band {
    float radius;
    float width;
};

// The two bands must not meet: this one reaches inwards to 0.935 - 0.115 = 0.82, while the speed
// band ends at 0.665.
constexpr Band revBand{0.935f, 0.115f};
constexpr Band speedBand{0.665f, 0.045f};
constexpr float fullScale = 300; // km/h at the end of the speed band.

/// The piece of a band between two shares of the scale.
Widget<SpriteImage> addArc(const Box& dial, Band band, Color color, float from = 0, float to = 1) {
    // The dial's whole size times a share of its radius gives the ring's diameter. The sprite
    // wants its width as a share of the ring's own radius, hence the division below: 0.115 / 0.935
    // is about 0.123.
    const float size = Hud::dialSize * band.radius;
    const auto arc =
        dial.image(ringSprite(band.width / band.radius), color).named("Arc").at(Anchor::Center).size(size, size);
    arc->setRadialFill(dialStart + from * dialSweep, (to - from) * dialSweep);
    return arc;
}

void addRevCounter(const Box& dial) {
    addArc(dial, revBand, Theme::line, 0, tachometer::redLine);
    addArc(dial, revBand, Theme::danger.withAlpha(0.35f), tachometer::redLine, 1);
    auto& revs = dial.add<tachometer>();
    revs.img = addArc(dial, revBand, Theme::accent).named("Revs");
    revs.img->setGradient({1, 0.8f, 0.6f}, Color::white);
    revs.img->setFillAmount(0);
    revs.normColor = Theme::accent;
    revs.overColor = Theme::danger;
    revs.def = true;
}

void addSpeedometer(const Box& dial) {
    constexpr std::array colors{Color::hex(0x6FD3FF), Theme::text, Theme::danger};
    auto& speed = dial.add<speedometer>();
    // Lengths in km/h, not end points. With the starts below, the bars run 0 to 60, 60 to 220 and
    // 160 to 300, so the last ends exactly at fullScale. Change a length and the starts move with
    // it, but fullScale does not.
    speed.spedparts = {60, 160, 140};
    // Each bar lies on its own stretch of one scale; the last is drawn over the end of the second.
    const std::array starts{0.f, speed.spedparts[0], speed.spedparts[1]};
    addArc(dial, speedBand, Theme::line);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        speed.fillImg[i] =
            addArc(dial, speedBand, colors[i], starts[i] / fullScale, (starts[i] + speed.spedparts[i]) / fullScale);
        speed.fillImg[i]->setFillAmount(0);
    }

    speed.text = dial.text("0", {Typeface::Display, 54, Anchor::Center, false})
                     .named("Speed")
                     .at(Anchor::Center, {0, 9})
                     .size(120, 64);
    const auto unit = [&](const Words& words) -> Object& {
        return dial.text(words, {Typeface::Medium, 16, Anchor::Center, false}, Theme::mutedText)
            .at(Anchor::Center, {0, -27})
            .object();
    };
    // Both words lie at one place, so only one can be read at a time; mph comes first in the list.
    speed.onoffText = {unit({"Hud/Mph", "mph"}), unit({"Hud/Kmh", "km/h"})};
    speed.clickMPH();
}

void addGearReading(const Box& dial) {
    const Box plate = dial.box("Gear plate").at(Anchor::Center, {0, -70}).size(52, 44);
    addPlate(plate, Theme::controlRadius, Theme::accent).takesPointers = false;
    plate.object().require<SpriteImage>().setGradient({0.97f, 0.78f, 0.62f}, Color::white);
    dial.add<gearsValue>().text =
        plate.text("1", {Typeface::Display, 30, Anchor::Center, false}, Theme::onAccent).named("Gear").fill();
}

} // namespace

void addDial(const Hud& hud) {
    const Box dial =
        hud.area.image(dialFaceSprite()).named("Dial").inset(Anchor::TopRight).size(Hud::dialSize, Hud::dialSize);
    addRevCounter(dial);
    addSpeedometer(dial);
    addGearReading(dial);
}

void addPitchGauge(const Hud& hud) {
    constexpr float size = 96;
    const Box plate = hud.readings.box("Pitch").size(size, size).hidden();
    addPlate(plate, size / 2, Theme::hudPanel).takesPointers = false;
    addRim(plate, size / 2);
    hud.holder.JeepPitchDegreesView = plate.add<JeepPitchDegreesView>();
    // The figure is added to the plate and not to this image, so turning the car leaves the text
    // upright.
    const auto car = plate.image(carSideSprite()).at(Anchor::Center, {0, 10}).size(60, 60);
    car.add<jeepPitchDegrees>().textDegrees =
        plate.text("0°", {Typeface::Bold, 20, Anchor::Center, false}, Theme::accent).at(Anchor::Center, {2, -25});
}

} // namespace content
