/*
 * Draws the testers' panel and gathers the errors that it shows. `collect` appends to the error
 * text under a mutex, since log calls can come from other threads. Once a frame `onLateUpdate`
 * moves the button and, about once a second, renews the frame rate and the information text;
 * `onGui` draws from those fields and handles the taps. Opening the error view takes a copy of the
 * text and turns pointers off, and closing it puts them back as they were.
 */
#include "framework/hidden/test_helper.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/pointers.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/utils/audio_core_bridge.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace qtx {

using namespace engine;

namespace {

// Below 15 the text gets the red tag, from 15 to 49 the orange one, and from 50 none.
constexpr float lowFps = 15;
constexpr float fairFps = 49;

/// Pixels from the top left, y down, as the immediate-mode interface counts them.
Vec2 guiPointer() {
    const Vec2 mouse = Input::mousePosition();
    // The mouse counts y from the bottom: on a screen 1000 high, a mouse y of 900 becomes 100.
    return {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
}

/// The immediate-mode interface writes tags as they stand, so they are left out of what it draws.
std::string withoutTags(std::string_view text) {
    // Everything from a '<' to the next '>' is dropped, so "<b>Scale x1</b>" gives "Scale x1". A
    // '>' outside a tag is kept, and a '<' that is not closed drops the rest.
    std::string plain;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain;
}

Rect offset(const Rect& rect, Vec2 by, Vec2 size) {
    return Rect::fromSize(rect.min + by, size);
}

} // namespace

void HiddenInformation::TestHelper::onEnable() {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    maxLogLineCount = w < h ? 55 : 110;
    // Width follows the longer side and height the shorter, so the button keeps its size when the
    // screen turns. On 1000 by 2000 it is 130 by 60, at 10, 1000.
    mainBtnRect = Rect::fromSize({0.01f * w, 0.5f * h}, {0.065f * std::max(w, h), 0.06f * std::min(w, h)});
    systemInfoRect = Rect::fromSize({5, 0}, {0.5f * w, 0.5f * h});
    Log::addListener({this, &TestHelper::collect});
    AdsInterop::OnFullscreenAdVisibilityChanged.add(this, &TestHelper::onAdVisibility);
    Gui::pass().add(this, &TestHelper::onGui);
}

void HiddenInformation::TestHelper::onDisable() {
    Log::removeListener({this, &TestHelper::collect});
    AdsInterop::OnFullscreenAdVisibilityChanged.remove(this, &TestHelper::onAdVisibility);
    Gui::pass().remove(this, &TestHelper::onGui);
    // Without this, pointers would stay switched off after the helper is disabled with the error
    // view open.
    if (openErrorsLog)
        closeErrors();
}

void HiddenInformation::TestHelper::onAdVisibility(bool visible) {
    if (visible)
        ++interShownCount;
}

void HiddenInformation::TestHelper::collect(LogLevel level, std::string_view message) {
    if (level != LogLevel::Error)
        return;
    const std::scoped_lock lock(errorsMutex_);
    // The field is public, so the lower bound of 1 keeps the divisions below from dividing by
    // zero.
    const auto lineLength = static_cast<std::size_t>(std::max(maxLogLineCount, 1));
    const std::size_t end = message.find('\n');
    const std::string_view text = message.substr(0, end);
    ++errorsCount;
    errorsList.append("-- ").append(text).append("\n");
    // Counts the wraps for the height in `openErrors`: 120 characters at 55 to a line add 2.
    additionalLine += static_cast<int>(text.size() / lineLength);

    int kept = 0;
    std::string_view trace = end == std::string_view::npos ? std::string_view{} : message.substr(end + 1);
    // Keeps the first three lines of the trace that have text; empty ones are passed over without
    // counting.
    while (!trace.empty() && kept < traceLinesKept) {
        const std::size_t next = trace.find('\n');
        const std::string_view line = trace.substr(0, next);
        trace = next == std::string_view::npos ? std::string_view{} : trace.substr(next + 1);
        if (line.empty())
            continue;
        additionalLine += static_cast<int>(line.size() / lineLength);
        errorsList.append(" > ").append(line).append("\n");
        ++kept;
    }
    errorsList.append("\n");
}

void HiddenInformation::TestHelper::onLateUpdate() {
    const Vec2 pointer = guiPointer();
    const Vec2 size = mainBtnRect.size();
    if (Input::wasPressed(MouseButton::Left) && mainBtnRect.contains(pointer)) {
        drag = true;
        // Remembers how far the centre is from the pointer, so the button keeps that distance
        // while dragged and does not jump to the pointer.
        startTouch = mainBtnRect.center() - pointer;
    }
    if (drag && Input::isHeld(MouseButton::Left))
        mainBtnRect = Rect::fromSize(pointer + startTouch - size / 2.f, size);
    else
        drag = false;

    // Unscaled time keeps the panel refreshing even when the slider has set the time scale to 0.
    const auto now = static_cast<float>(Time::unscaled());
    if (now <= nextUpdateTime)
        return;
    nextUpdateTime = now + 1;
    const float frame = Time::unscaledDelta();
    // The rate comes from this one frame and is no average: 0.03125 seconds give 32. It is set
    // before the test of `open` because the closed button shows it.
    lastFPS = frame > 0 ? static_cast<int>(1 / frame) : 0;
    if (!open)
        return;
    const int running = static_cast<int>(Time::unscaled());
    std::string colour;
    if (lastFPS < lowFps)
        colour = "<color=red>";
    else if (lastFPS <= fairFps)
        colour = "<color=orange>";
    // Minutes are not carried into hours, so 3725 seconds read 62:05. The closing tag has the same
    // condition as the two opening ones.
    totalSystemInfo = fmt::format("Scene: <b>{}</b> : {} sec\nInter count {}\nTime: {:02}:{:02}{} FPS: {}{}",
                                  Scene::active().name(), static_cast<int>(Scene::timeSinceLoad()), interShownCount,
                                  running / 60, running % 60, colour, lastFPS, lastFPS <= fairFps ? "</color>" : "");
}

void HiddenInformation::TestHelper::onGui() {
    const float w = mainBtnRect.width();
    const float h = mainBtnRect.height();
    // Font sizes come from the button's height, which `onEnable` has set before it joins the
    // drawing pass.
    if (!stylesMade_) {
        btnStyle.fontSize = std::floor(h * 0.5f);
        labelStyle.fontSize = std::floor(h * 0.5f);
        stylesMade_ = true;
    }
    const auto W = static_cast<float>(Screen::width());
    const auto H = static_cast<float>(Screen::height());

    if (openErrorsLog) {
        scrollPosition =
            Gui::beginScrollView(Rect::fromSize({5, 0}, {W - 15, H}), scrollPosition, errorContentRect.size());
        // A tap on the text closes the view, except in the 20 pixels at its right edge. The code
        // runs on after closing, because the scroll view that was begun must also be ended.
        if (Gui::invisibleButton(Rect::fromSize({}, errorContentRect.size() - Vec2(20, 0))))
            closeErrors();
        Gui::label(errorContentRect, errorContent, labelStyle);
        Gui::endScrollView();
        return;
    }

    open = Gui::toggle(mainBtnRect, open, open ? "Hide" : std::to_string(lastFPS), btnStyle);
    if (open) {
        const std::string info = withoutTags(totalSystemInfo);
        const Vec2 infoSize = Gui::measure(info, labelStyle);
        Gui::box(Rect::fromSize(systemInfoRect.min, {std::min(infoSize.x + 10, systemInfoRect.width()), infoSize.y}));
        Gui::label(systemInfoRect, info, labelStyle);
        const Rect sliderRect = offset(mainBtnRect, {1.1f * w, 0}, {3 * w, h});
        // The slider runs at twice the time scale, from 0 to 6. A position of 3.7 is floored to 3
        // and sets a scale of 1.5.
        const float value = Gui::slider(sliderRect, 2 * Time::scale(), 0, 2 * maxTimeScale);
        if (value != 2 * Time::scale()) {
            // Steps of a half from 0 to 3.
            Time::setScale(std::floor(value) * 0.5f);
            // `std::exchange` returns the old flag, so the audio call is made at the first change
            // of the slider and not at later ones.
            if (!std::exchange(firstChange, true))
                AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
        }
        Gui::label(offset(mainBtnRect, {1.1f * w, -h}, {3 * w, h}),
                   withoutTags(fmt::format("<b>Scale x{}</b>", Time::scale())), labelStyle);
    }

    int errors = 0;
    {
        // The lock covers just this read. It must be released before the button below calls
        // `openErrors`, which takes the same mutex, and that mutex is not recursive.
        const std::scoped_lock lock(errorsMutex_);
        errors = errorsCount;
    }
    if (errors == 0)
        return;
    if (Gui::button(offset(mainBtnRect, {0, h + 3}, {2 * w, h}), "ERRORS: " + std::to_string(errors), btnStyle))
        openErrors();
    if (Gui::button(offset(mainBtnRect, {0, 2 * (h + 3)}, {2 * w, h}), "Click to copy", btnStyle)) {
        const std::scoped_lock lock(errorsMutex_);
        Device::setClipboard(errorsList);
    }
}

void HiddenInformation::TestHelper::openErrors() {
    {
        const std::scoped_lock lock(errorsMutex_);
        // The view shows this copy, so errors logged while it is open appear when it is next
        // opened.
        errorContent = errorsList;
    }
    const auto breaks = static_cast<float>(std::ranges::count(errorContent, '\n'));
    // One row for each line break and each wrap: 10 breaks and 2 wraps at font size 30 make 360
    // pixels.
    const float height = labelStyle.fontSize * (breaks + static_cast<float>(additionalLine));
    errorContentRect = Rect::fromSize({}, {0.95f * static_cast<float>(Screen::width()), height});
    // Starts at the bottom, where the newest errors are.
    scrollPosition = {0, height};
    // Must be read before pointers are disabled, or `closeErrors` would restore the wrong state.
    pointersWereEnabled_ = Pointers::isEnabled();
    Pointers::setEnabled(false);
    openErrorsLog = true;
}

void HiddenInformation::TestHelper::closeErrors() {
    Pointers::setEnabled(pointersWereEnabled_);
    errorContent.clear();
    openErrorsLog = false;
}

} // namespace qtx
