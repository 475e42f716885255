/*
 * Opens a service menu after a quick series of taps. The current scene gives way to an empty one,
 * where a gate asks for a pin on devices while the editor goes straight to the menu. The menu is
 * built by a coroutine in steps, one per frame, and contentHeight_ carries the offset at which the
 * next step starts. Discovered extensions, sorted by priority, add text, buttons, lines and blocks
 * to it. Closing runs the closing extensions, loads the former scene and then lets the window go.
 */
#include "framework/hidden/hidden_information.hpp"

#include "engine/audio/listener.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "framework/online/in_app_review.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"
#include "framework/services/service_container.hpp"

#include <algorithm>
#include <ranges>

namespace qtx {

using namespace engine;

namespace {

constexpr Color windowColor{0, 0.208f, 0.208f};
constexpr Color scrollbarColor{1, 1, 1, 0.7f};
constexpr Color handleColor{0.63f, 1, 0.63f};
constexpr Color loadingColor{0.6f, 0.6f, 0.6f, 0.7f};
constexpr Color progressColor{0.3f, 1, 0.3f};
constexpr float infoLineHeight = 30;
constexpr int landscapeUtilitiesPerRow = 7;
constexpr int portraitUtilitiesPerRow = 4;

/// The gate on show in this run of the game, if any.
std::shared_ptr<AccessGateWindow>& currentGate() {
    // The gate's buttons call into the gate object, so it has to be owned beyond the function that
    // creates it. Storing a new gate releases the one before.
    static engine::PerRun<std::shared_ptr<AccessGateWindow>> gate;
    return *gate;
}

} // namespace

// Taps

const std::string& HiddenInformation::passValue() {
    return QTXSettings::settings().hidden_menu_access_code;
}

void HiddenInformation::Tap() {
    if (!active)
        return;
    // The time runs from the first tap of a series and later taps do not extend it, so all of them
    // must fall within seriesSeconds.
    if (clicksInRow == 0)
        callAfter(seriesSeconds, &HiddenInformation::ClearCountClicks);
    ++clicksInRow;
    const int needed = Device::info().isEditor() ? 3 : 5;
    // The comparison is strict: the menu opens on the sixth tap on a device and on the fourth in
    // the editor.
    if (clicksInRow > needed) {
        // Drops the pending ClearCountClicks, which would otherwise cut short a series started
        // soon afterwards.
        cancelAllCalls();
        clicksInRow = 0;
        ShowAccessWindow();
    }
}

void HiddenInformation::ShowAccessWindow() {
    // Read before the new scene becomes active, because this is the scene that Cancel and Close
    // return to.
    const std::string previous = Scene::active().name();
    Scene& menu = Scene::createEmpty(std::string(menuSceneName));
    Scene::setActive(menu);
    Scene::unload(previous);

    // The new scene starts empty, so it needs a camera and an audio listener of its own.
    Object& cameraObject = Object::create("Camera");
    cameraObject.add<AudioListener>();
    Camera& camera = cameraObject.add<Camera>();
    camera.clear = Camera::Clear::SolidColor;
    camera.background = cameraColor;

    if (Device::info().isEditor()) {
        ShowWindow(previous);
        return;
    }
    currentGate() = std::make_shared<AccessGateWindow>(passValue(), &HiddenInformation::ShowWindow, previous, true);
}

void HiddenInformation::ShowWindow(std::string backToSceneName) {
    HiddenWindow::current_ =
        std::make_shared<HiddenWindow>(std::move(backToSceneName), CanvasConstructor::CreateSimpleCanvas());
}

// The gate

AccessGateWindow::AccessGateWindow(std::string password, Delegate<std::string> onSuccess, std::string sceneOnCancel,
                                   bool destroyOnSuccess)
    : CanvasConstructor("AccessGate", CreateSimpleCanvas()), targetValue(std::move(password)),
      destroyWindowOnSuccses(destroyOnSuccess), returnToSceneOnCancel(std::move(sceneOnCancel)) {
    // An empty delegate is not added, so that OnSuccess.empty() still tells CheckValidPassword
    // that nobody is waiting for the result.
    if (onSuccess)
        OnSuccess.add(std::move(onSuccess));
    // The whole canvas is remembered, not just the panel on it, so DestroyWindow removes both.
    canvas_ = baseTran->parent()->object();
    // The panel takes 60% of the canvas width (0.2 to 0.8) and 40% of its height (0.25 to 0.65).
    baseTran->setAnchors({0.2f, 0.25f}, {0.8f, 0.65f});
    auto& column = baseObject->add<VerticalLayout>();
    column.spacing = 10;

    InputField& field = AddInputField(*baseTran);
    field.content = InputField::Content::Pin;
    passwordInput = field;
    AddButton(*baseTran, "Enter", {this, &AccessGateWindow::CheckValidPassword});
    AddButton(*baseTran, "Cancel", {this, &AccessGateWindow::CancelGate});
}

void AccessGateWindow::CheckValidPassword() {
    // A wrong pin changes nothing: the gate stays open with the text as typed, and another try is
    // possible.
    if (OnSuccess.empty() || !passwordInput || passwordInput->text() != targetValue)
        return;
    // The canvas goes before the callback builds the menu's own. The gate object is owned
    // separately, so its members can still be used for the raise.
    if (destroyWindowOnSuccses)
        DestroyWindow();
    // The scene kept for Cancel is also the argument of the callback, where ShowWindow takes it as
    // the scene to return to.
    OnSuccess.raise(returnToSceneOnCancel);
}

void AccessGateWindow::CancelGate() {
    // An empty name means there is no scene to go back to, so only the window is removed.
    if (returnToSceneOnCancel.empty())
        DestroyWindow();
    else
        Scene::load(returnToSceneOnCancel);
}

void AccessGateWindow::DestroyWindow() {
    if (canvas_)
        canvas_->destroy();
}

// The menu

HiddenInformation::HiddenWindow::HiddenWindow(std::string backToScene, RectTransform& parent)
    : CanvasConstructor("HiddenMenu", parent), backToSceneName(std::move(backToScene)) {
    HiddenInformation::opened = true;
    // The canvas has only just been created, so its layout is brought up to date before its size
    // is read below.
    Canvas::refreshAll();
    const Rect safe = Screen::safeArea();
    // Turns the top inset from screen pixels into canvas units: with a canvas 1080 high, a screen
    // of 2160 pixels and an inset of 120, the offset is 1080 * 120 / 2160 = 60.
    safeAreaTopOffset = parent.size().y * (safe.min.y / static_cast<float>(Screen::height()));
    CoroutineHandler::Start(build(), false);
}

Routine HiddenInformation::HiddenWindow::build() {
    // The window may be let go while it is still building.
    const std::weak_ptr<bool> self = alive_;
    co_await nextFrame();
    // This check follows each wait, before any member is used. The weak pointer lives in the
    // coroutine and can be read after the window is gone, whereas baseObject is a member, so it
    // must be tested second.
    if (self.expired() || !baseObject)
        co_return;
    // From here the height grows with each step: an inset of 60 gives 65, and three info lines of
    // 30 bring it to 155, where the controls start.
    contentHeight_ = safeAreaTopOffset + 5;
    buildContainer();

    co_await nextFrame();
    if (self.expired() || !baseObject)
        co_return;
    findExtensions();
    setProgress(0.4f);

    co_await nextFrame();
    if (self.expired() || !baseObject)
        co_return;
    contentHeight_ += buildInfo();
    updateContentSize();
    setProgress(0.5f);

    co_await nextFrame();
    if (self.expired() || !baseObject)
        co_return;
    contentHeight_ += buildControls();
    updateContentSize();
    setProgress(0.7f);

    co_await nextFrame();
    if (self.expired() || !baseObject)
        co_return;
    // Assigned, not added: buildBlocks starts from the current height and returns the new total,
    // unlike the two steps before it.
    contentHeight_ = buildBlocks();
    updateContentSize();
    if (loading_)
        loading_->destroy();
    built_ = true;
}

void HiddenInformation::HiddenWindow::buildContainer() {
    baseObject->add<SpriteImage>(nullptr, windowColor);
    const Rect safe = Screen::safeArea();
    const float width = static_cast<float>(Screen::width());
    RectView view = AddRectView(*baseTran, 1000);
    // Sideways the view keeps to the safe area: on a screen 2000 wide with a safe range of 100 to
    // 1900 the anchors are 0.05 and 0.95. It spans the full height, since the top inset is already
    // part of contentHeight_.
    view.viewTran.setAnchors({safe.min.x / width, 0}, {safe.max.x / width, 1});
    view.viewTran.setSizeOffset({0, 0});
    // Narrowing the content by rightScrollOffset and moving it left by half of that keeps its left
    // edge in place and frees a strip on the right for the scrollbar. The height of 1000 is
    // provisional until updateContentSize sets the real one.
    view.content.setAnchoredPosition({-rightScrollOffset / 2, 0});
    view.content.setSizeOffset({-rightScrollOffset, 1000});
    mainContentTran = view.content;
    mainScrollRect = view.viewTran.object().get<ScrollView>();

    RectTransform& track = AddObject("Scroll", view.viewTran, {1, 0, 1, 1}, {0, 0, rightScrollOffset, 0}, 1, 0.5f);
    track.object().add<SpriteImage>(nullptr, scrollbarColor);
    Scrollbar& bar = track.object().add<Scrollbar>();
    bar.direction = Direction::BottomToTop;
    RectTransform& handle = AddObject("Handle", track);
    handle.stretch();
    handle.object().add<SpriteImage>(nullptr, handleColor);
    bar.handle = handle;
    mainScrollRect->hidesIdleScrollbars = true;
    mainScrollRect->setScrollbar(1, bar);

    // Belongs to the view and not to the content, so it does not scroll; build destroys it after
    // the last step.
    RectTransform& loading = AddObject("Loading", view.viewTran);
    loading.stretch();
    loading.object().add<SpriteImage>(nullptr, loadingColor);
    loading_ = loading.object();
    RectTransform& progress = AddObject("Progress", loading, {0.1f, 0.5f, 0.2f, 0.5f}, {0, 0, 0, 70}, 0.5f, 0.5f);
    progress.object().add<SpriteImage>(nullptr, progressColor);
    loadProgressRect = progress;
}

void HiddenInformation::HiddenWindow::setProgress(float right) {
    // Only the right edge moves. The left one stays at 0.1, so a value of 0.4 draws the bar from
    // 10% to 40% of the width.
    if (loadProgressRect)
        loadProgressRect->setAnchorMax({right, 0.5f});
}

void HiddenInformation::HiddenWindow::updateContentSize() {
    if (mainContentTran)
        mainContentTran->setSizeOffset({-rightScrollOffset, contentHeight_});
}

void HiddenInformation::HiddenWindow::findExtensions() {
    extensions.clear();
    for (HiddenMenuExtensions::Entry& entry : HiddenMenuExtensions::discover())
        extensions.push_back({entry.attribute.type, entry.attribute.priority, entry.method, std::move(entry.target)});
    // Higher priorities come first, and equal ones keep the order of discovery: A with 0, B with
    // 10 and C with 0 become B, A, C.
    std::ranges::stable_sort(extensions, std::ranges::greater{}, &Extension::priority);
}

// Runs one extension and logs what it throws, so that a failing one does not stop the rest of the
// menu. The result tells the caller whether to count the space it was to fill.
bool HiddenInformation::HiddenWindow::attach(const Extension& extension, auto&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        QTXDebugExtensions::Exception(QTXDebug::Game,
                                      "Hidden menu attach " + std::string(engine::nameOf(extension.type)) +
                                          " extension failed. Target: " + extension.target,
                                      error);
    } catch (...) {
        Log::error("Hidden menu attach {} extension failed. Target: {}", engine::nameOf(extension.type),
                   extension.target);
    }
    return false;
}

float HiddenInformation::HiddenWindow::buildInfo() {
    const DeviceInfo& device = Device::info();
    std::string info = device.applicationId + ": <b>" + device.applicationVersion + "</b>\nVessa: <b>" +
                       device.engineVersion + "</b> Keelson: <b>" + std::string(ConstSettings::version) +
                       "</b>\nCore: " + std::to_string(device.processorCount) + "x" +
                       std::to_string(device.processorMegahertz) + "hz " + device.operatingSystem +
                       " RAM: " + std::to_string(device.memoryMegabytes) +
                       " GPU: " + std::to_string(device.graphicsMemoryMegabytes) + "\n";
    for (const Extension& extension : extensions)
        if (extension.type == HiddenMenuExtension::BuildInfo)
            if (auto* method = std::get_if<HiddenMenuExtensions::BuildInfoMethod>(&extension.method))
                attach(extension, [&] { (*method)(info); });
    // A final line break would count as an additional empty line below. The standard text has
    // three breaks; without the last one, two remain, which makes three lines and a height of 90.
    if (info.ends_with('\n'))
        info.pop_back();
    const auto lines = static_cast<float>(std::ranges::count(info, '\n') + 1);
    const float height = lines * infoLineHeight;

    Text& text = AddText(info, *mainContentTran, height, contentHeight_);
    text.setColor(Color::white);
    text.setBestFit(true, 10, 30);
    text.setOutline(Color::black, 1);
    return height;
}

float HiddenInformation::HiddenWindow::buildControls() {
    RectTransform& group = AddObject("Vertical", *mainContentTran, {0, 1, 1, 1}, {0, -contentHeight_, 0, 0}, 0.5f, 1);
    group.object().add<VerticalLayout>();

    RectTransform& first = AddHorizontal(group);
    AddButton(first, "Rate app", &HiddenWindow::OpenRateAppURL);
    AddToggle(first, "Test Helper", bool(TestHelper::Instance()), &HiddenWindow::ToggleTestHelper);
    AddButton(first, "Clear data", [] { Preferences::removeAll(); });
    AddButton(first, "Close", {this, &HiddenWindow::CloseWindow});
    float height = singleControllLineHeight;

    // A square screen counts as portrait and gets four to a row.
    const int perRow = Screen::height() < Screen::width() ? landscapeUtilitiesPerRow : portraitUtilitiesPerRow;
    int placed = 0;
    int rowStartedAt = -1;
    Ref<RectTransform> row;
    for (const Extension& extension : extensions) {
        if (extension.type != HiddenMenuExtension::Utility)
            continue;
        auto* method = std::get_if<HiddenMenuExtensions::RowMethod>(&extension.method);
        if (!method)
            continue;
        // A row is opened only when a utility needs it. With four to a row, the fifth opens a
        // second row at placed 4; if it fails, placed stays 4 and rowStartedAt keeps the next one
        // from opening yet another row.
        if (placed % perRow == 0 && rowStartedAt != placed) {
            row = AddHorizontal(group);
            rowStartedAt = placed;
            height += singleControllLineHeight;
        }
        if (attach(extension, [&] { (*method)(*row); }))
            ++placed;
    }

    for (const auto& listener : onCreateGUI) {
        try {
            listener(group);
            // Counted after the call, so a listener that throws takes up no height. One that
            // succeeds counts as one line, whatever it adds.
            height += singleControllLineHeight;
        } catch (const std::exception& error) {
            QTXDebugExtensions::Exception(QTXDebug::Game, "Hidden menu onCreateGUI failed", error);
        }
    }

    for (const Extension& extension : extensions)
        if (extension.type == HiddenMenuExtension::GUILine)
            if (auto* method = std::get_if<HiddenMenuExtensions::RowMethod>(&extension.method))
                if (attach(extension, [&] { (*method)(group); }))
                    height += singleControllLineHeight;

    // The group is created with no height, because the number of rows is known only now.
    group.setSizeOffset({0, height});
    return height;
}

float HiddenInformation::HiddenWindow::buildBlocks() {
    float height = contentHeight_;
    for (const Extension& extension : extensions)
        if (extension.type == HiddenMenuExtension::GUIBlock)
            if (auto* method = std::get_if<HiddenMenuExtensions::BlockMethod>(&extension.method))
                attach(extension, [&] { height = (*method)(*mainContentTran, height); });
    return height;
}

void HiddenInformation::HiddenWindow::CloseWindow() {
    // These run before the load is requested, while the menu and its objects still exist.
    for (const Extension& extension : extensions)
        if (extension.type == HiddenMenuExtension::OnClosed)
            if (auto* method = std::get_if<HiddenMenuExtensions::ClosedMethod>(&extension.method))
                attach(extension, [&] { (*method)(); });
    Scene::loadAsync(backToSceneName);
    // The menu's objects go with its scene; the window itself is let go once the call is over.
    CoroutineHandler::Start(Routine::from([]() -> Routine {
                                // The coroutine captures nothing and so does not depend on the
                                // window it releases. A build still under way finds its weak
                                // pointer expired at the next check and stops.
                                co_await nextFrame();
                                current_->reset();
                            }),
                            false);
}

void HiddenInformation::HiddenWindow::OpenRateAppURL() {
    InAppReview::OpenBrowser();
}

// The agent's existence is the state itself: switching on creates it if needed, switching off
// destroys it, and buildControls reads it back for the initial position.
void HiddenInformation::HiddenWindow::ToggleTestHelper(CanvasConstructor::ChangeToggle&, bool enabled) {
    if (enabled)
        TestHelper::CheckAgent();
    else if (const Ref<TestHelper> helper = TestHelper::Instance())
        helper->destroy();
}

// The framework's own contributions

void QTXDebugExtensions::AddDebugToggleToHiddenMenu(RectTransform& parent) {
    // The toggle shows the mode of Game alone but sets the mode of all. Off returns them to
    // Default, which is not the same as forcing them off.
    const bool on = debugModeOf(QTXDebug::Game) == DebugMode::ForcedOn;
    CanvasConstructor::AddToggle(parent, "Debug QTX", on, [](CanvasConstructor::ChangeToggle&, bool enabled) {
        setDebugModeOfAll(enabled ? DebugMode::ForcedOn : DebugMode::Default);
    });
}

void HiddenMenuSettings::AddUnlockProgressToHiddenMenu(RectTransform& parent) {
    // Starts from the current flag, so reopening the menu shows the choice made earlier in the
    // same run.
    CanvasConstructor::AddToggle(parent, "Unlock progress", QTXSettings::isUnlockedProgress,
                                 &HiddenMenuSettings::ToggleUnlockProgressInHiddenMenu);
}

void HiddenMenuSettings::ToggleUnlockProgressInHiddenMenu(CanvasConstructor::ChangeToggle&, bool enabled) {
    QTXSettings::isUnlockedProgress = enabled;
}

} // namespace qtx
