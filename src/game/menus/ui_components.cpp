/*
 * A set of small, separate UI components that set up or animate their own object or the ones they
 * refer to. The larger ones drive a border shader through a private material copy, fade graphics
 * out and then switch the object off, and size a background to the content it frames. The rest do
 * one small job each, some once at creation or start, such as fitting an image to a box, others on
 * each frame, such as setting a fill amount.
 */
#include "game/menus/ui_components.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "engine/ui/tweens.hpp"
#include "game/hud/rotate_ui.hpp"

#include <array>

namespace game {

using namespace engine;

namespace {

// The border shader's properties.
constexpr const char* borderColorProperty = "_BorderColor";
constexpr const char* borderWidthProperty = "_BorderWidth";
constexpr const char* speedProperty = "_Speed";
constexpr const char* gradientLengthProperty = "_GradientLength";
constexpr const char* borderOpacityProperty = "_BorderOpacity";
constexpr const char* stripeCountProperty = "_StripeCount";
constexpr const char* oppositeDirectionProperty = "_OppositeDirection";
constexpr const char* useVertexSpaceProperty = "_UseVertexSpace";
constexpr const char* smoothTransitionsProperty = "_SmoothTransitions";
constexpr const char* useGradientProperty = "_UseGradient";
constexpr const char* gradientStartProperty = "_GradientStart";
constexpr const char* gradientEndProperty = "_GradientEnd";
constexpr const char* gradientTextureProperty = "_GradientTexture";
constexpr const char* useGradientTextureProperty = "_UseGradientTexture";

float flag(bool on) {
    return on ? 1.f : 0.f;
}

/// Phones whose model names one of these have a cut-out at the top of the screen.
constexpr std::array islandModels{"X", "11", "12", "13", "14", "15", "16", "17"};

} // namespace

// The material is copied so that the properties set here change this image only, not others that
// share the material.
void RunningBorderController::onStart() {
    _imageComponent = object().get<Graphic>();
    if (_imageComponent && _imageComponent->material()) {
        _materialInstance = _imageComponent->material()->copy();
        _imageComponent->setMaterial(_materialInstance);
    }
    if (!gradient)
        gradient = Gradient{{{0, Color::white}, {1, Color::red.withAlpha(0)}}};
    pushAll();
}

void RunningBorderController::onDestroy() {
    _materialInstance.reset();
    _gradientTexture.reset();
}

// Sends the fields as they are, without the clamping that the setters do. The baked texture and
// the two-colour gradient exclude each other, so each branch sets the other's flag to 0. With no
// gradient to bake, the two-colour branch is taken.
void RunningBorderController::pushAll() {
    Material* own = material();
    if (!own)
        return;
    own->setColor(borderColorProperty, borderColor)
        .setFloat(borderWidthProperty, borderWidth)
        .setFloat(speedProperty, speed)
        .setFloat(gradientLengthProperty, gradientLength)
        .setFloat(borderOpacityProperty, borderOpacity)
        .setFloat(stripeCountProperty, static_cast<float>(stripeCount))
        .setFloat(oppositeDirectionProperty, flag(oppositeDirection))
        .setFloat(useVertexSpaceProperty, flag(useVertexSpace))
        .setFloat(smoothTransitionsProperty, flag(smoothTransitions));
    if (useGradientTexture && gradient) {
        bakeGradient();
        own->setTexture(gradientTextureProperty, _gradientTexture)
            .setFloat(useGradientTextureProperty, 1)
            .setFloat(useGradientProperty, 0);
    } else {
        own->setFloat(useGradientTextureProperty, 0)
            .setFloat(useGradientProperty, flag(useGradient))
            .setColor(gradientStartProperty, gradientStart)
            .setColor(gradientEndProperty, gradientEnd);
    }
}

void RunningBorderController::bakeGradient() {
    // At least 2 pixels, as resolution - 1 is a divisor below. With 5, the samples lie at 0, 0.25,
    // 0.5, 0.75 and 1, so both ends of the gradient are included.
    const int resolution = std::max(gradientTextureResolution, 2);
    Image strip(resolution, 1);
    for (int i = 0; i < resolution; ++i)
        strip.pixels[i] = Color32::from(gradient->evaluate(static_cast<float>(i) / static_cast<float>(resolution - 1)));
    _gradientTexture = std::make_shared<Texture>(std::move(strip));
    _gradientTexture->wrap = Texture::Wrap::Clamp;
    _gradientTexture->mipmaps = false;
}

// Like the other setters, stores the value first, so that without a material it still arrives with
// the next pushAll() that has one.
void RunningBorderController::SetBorderColor(Color color) {
    borderColor = color;
    if (Material* own = material())
        own->setColor(borderColorProperty, color);
}

void RunningBorderController::SetBorderWidth(float width) {
    borderWidth = std::clamp(width, 0.01f, 0.5f);
    if (Material* own = material())
        own->setFloat(borderWidthProperty, borderWidth);
}

void RunningBorderController::SetSpeed(float value) {
    speed = std::clamp(value, 0.1f, 10.f);
    if (Material* own = material())
        own->setFloat(speedProperty, speed);
}

void RunningBorderController::SetGradientLength(float length) {
    gradientLength = std::clamp(length, 0.1f, 2.f);
    if (Material* own = material())
        own->setFloat(gradientLengthProperty, gradientLength);
}

void RunningBorderController::SetBorderOpacity(float opacity) {
    borderOpacity = std::clamp(opacity, 0.f, 1.f);
    if (Material* own = material())
        own->setFloat(borderOpacityProperty, borderOpacity);
}

void RunningBorderController::SetStripeCount(int count) {
    stripeCount = std::clamp(count, 1, 10);
    if (Material* own = material())
        own->setFloat(stripeCountProperty, static_cast<float>(stripeCount));
}

void RunningBorderController::SetOppositeDirection(bool opposite) {
    oppositeDirection = opposite;
    if (Material* own = material())
        own->setFloat(oppositeDirectionProperty, flag(opposite));
}

void RunningBorderController::SetUseVertexSpace(bool use) {
    useVertexSpace = use;
    if (Material* own = material())
        own->setFloat(useVertexSpaceProperty, flag(use));
}

void RunningBorderController::SetSmoothTransitions(bool smooth) {
    smoothTransitions = smooth;
    if (Material* own = material())
        own->setFloat(smoothTransitionsProperty, flag(smooth));
}

void RunningBorderController::SetUseGradient(bool use) {
    useGradient = use;
    if (Material* own = material())
        own->setFloat(useGradientProperty, flag(use));
}

void RunningBorderController::SetGradientColors(Color start, Color end) {
    gradientStart = start;
    gradientEnd = end;
    if (Material* own = material())
        own->setColor(gradientStartProperty, start).setColor(gradientEndProperty, end);
}

// Only stored while the baked texture is off; SetUseGradientTexture(true) bakes it later.
void RunningBorderController::SetGradient(Gradient value) {
    gradient = std::move(value);
    if (useGradientTexture)
        pushAll();
}

void RunningBorderController::SetUseGradientTexture(bool use) {
    useGradientTexture = use;
    pushAll();
}

// Replaces a running pulse. The duration is the time from minOpacity to maxOpacity, so a full
// cycle takes twice as long.
void RunningBorderController::StartPulseAnimation(float minOpacity, float maxOpacity, float duration) {
    _pulse = Pulse{minOpacity, maxOpacity, duration, static_cast<float>(Time::now())};
    SetBorderOpacity(minOpacity);
}

void RunningBorderController::onUpdate() {
    // A duration of zero or less would divide by zero or run backwards; the border then rests at
    // minOpacity.
    if (!_pulse || _pulse->duration <= 0)
        return;
    const float t = (static_cast<float>(Time::now()) - _pulse->start) / _pulse->duration;
    // A triangle wave: t of 0, 0.5, 1, 1.5 and 2 gives 0, 0.5, 1, 0.5 and 0. Pulsing from 0.2 to 1
    // in 2 seconds, 3 seconds after the start t is 1.5, the wave 0.5 and the opacity 0.6.
    const float wave = 1 - std::abs(std::fmod(t, 2.f) - 1);
    SetBorderOpacity(_pulse->from + (_pulse->to - _pulse->from) * wave);
}

// The colours are recorded on the first enable alone, since onDisable() sets _recorded; later
// enables put them back after a fade. A missing graphic gets a white entry to keep both lists in
// step, and _graphics must not grow afterwards.
void UiVanishing::onEnable() {
    if (!_recorded) {
        for (const Ref<Graphic>& graphic : _graphics)
            _startColor.push_back(graphic ? graphic->color() : Color::white);
    } else {
        for (std::size_t i = 0; i < _graphics.size(); ++i)
            if (_graphics[i])
                _graphics[i]->setColor(_startColor[i]);
    }
    startRoutine(vanish());
}

Routine UiVanishing::vanish() {
    co_await realSeconds(_vanishingPause);
    const bool firstRun = !_recorded;
    _TweenColor.resize(_graphics.size());
    for (std::size_t i = 0; i < _graphics.size(); ++i) {
        if (!_graphics[i])
            continue;
        Tween fade = tweenColor(*_graphics[i], Color::clear, _vanishingDuration);
        // The first fade keeps its pace whatever the time scale; later ones follow it.
        _TweenColor[i] = firstRun ? fade.unscaled() : fade;
    }
    _recorded = true;
    co_await realSeconds(_vanishingDuration);
    object().setActive(false);
}

// Whatever disabled the component, its own object ends up inactive and must be switched on again
// to start over. Killing the fades keeps them from recolouring graphics that the next enable has
// restored.
void UiVanishing::onDisable() {
    _recorded = true;
    object().setActive(false);
    for (const Tween& fade : _TweenColor)
        fade.kill();
}

void UIBackgroundHeightAdjuster::onCreate() {
    if (!contentRectTransform) {
        Log::warning("Content RectTransform is not assigned in UIBackgroundHeightAdjuster on {}", object().name);
        return;
    }
    adjust();
}

void UIBackgroundHeightAdjuster::onUpdate() {
    if (updateContinuously && contentRectTransform &&
        std::abs(contentHeight() + additionalPadding - lastHeight) > 0.01f)
        adjust();
}

// A listed element leaves out only itself, and its children still count. A UIHeightExclude marker
// leaves out its object and everything below it, as the walk goes up through the parents until it
// meets the content.
bool UIBackgroundHeightAdjuster::excluded(const RectTransform& rect) const {
    if (std::ranges::any_of(excludedElements, [&](const auto& listed) { return listed.get() == &rect; }))
        return true;
    for (const Object* at = &rect.object(); at && at != &contentRectTransform->object(); at = at->parent())
        if (at->get<UIHeightExclude>())
            return true;
    return false;
}

// Measures the span between the lowest and highest corner. Corners are converted from world space
// to the content's own, so elements at different depths can be compared. The callers make sure
// that contentRectTransform is set.
float UIBackgroundHeightAdjuster::contentHeight() const {
    const RectTransform& content = *contentRectTransform;
    float low = infinity;
    float high = -infinity;
    for (const RectTransform* rect : content.object().getAllInChildren<RectTransform>()) {
        if (rect == &content || excluded(*rect))
            continue;
        for (const Vec3& corner : rect->worldCorners()) {
            const float y = content.transform().pointToLocal(corner).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // With nothing to measure, low stays above high and the height is 0.
    float height = high >= low ? high - low : 0;
    // Corners from -120 to 30 span 150; a content 100 high with its pivot at 0.5 adds 50, giving
    // 200. A pivot at the top adds nothing.
    if (std::abs(content.pivot().y - 1) > 0.001f)
        height += content.pivot().y * content.size().y;
    return height;
}

void UIBackgroundHeightAdjuster::adjust() {
    if (!contentRectTransform)
        return;
    RectTransform& background = object().require<RectTransform>();
    lastHeight = contentHeight() + additionalPadding;
    background.setSizeOffset({background.sizeOffset().x, lastHeight});
}

void UIBackgroundHeightAdjuster::AddExcludedElement(RectTransform& element) {
    if (std::ranges::none_of(excludedElements, [&](const auto& listed) { return listed.get() == &element; }))
        excludedElements.push_back(element);
    adjust();
}

void UIBackgroundHeightAdjuster::RemoveExcludedElement(RectTransform& element) {
    std::erase_if(excludedElements, [&](const auto& listed) { return listed.get() == &element; });
    adjust();
}

void UIBackgroundHeightAdjuster::ClearExcludedElements() {
    excludedElements.clear();
    adjust();
}

void TMProOutline::onCreate() {
    if (Text* text = object().get<Text>())
        text->setOutline(color32, _width);
}

void uiLinePoses::onUpdate() {
    std::vector<Vec2> points = rend->points();
    // The line gets at least two points; the first two follow the transforms and later ones stay.
    // Positions are local to each transform's parent and are not converted.
    points.resize(std::max<std::size_t>(points.size(), 2));
    points[0] = Vec2(tr1->localPosition());
    points[1] = Vec2(tr2->localPosition());
    rend->setPoints(std::move(points));
}

void LayoutParentActiveByChildren::onLateUpdate() {
    const auto& children = _parentToToggle->transform().children();
    // Asks for each child's own state, not its state in the hierarchy, which would be false for
    // all children of a hidden parent, so that it could never come back. Having no children also
    // hides the parent.
    const bool any = std::ranges::any_of(children, [](const Transform* child) { return child->object().isActive(); });
    if (_parentToToggle->isActive() != any)
        _parentToToggle->setActive(any);
}

void RawImageContainer::onStart() {
    if (!_image || !_rawImage || !_rawImage->texture())
        return;
    _image->setSprite(Sprite::from(_rawImage->texture()));
    _image->setKeepsAspect(true);
}

void FitImageNativeSize::onStart() {
    if (_fitBy)
        Fit(_fitBy->size().x, _fitBy->size().y);
}

void FitImageNativeSize::Fit(float maxX, float maxY) {
    if (!_image || !_image->sprite())
        return;
    const Vec2 native = _image->sprite()->size;
    // For a 400 by 200 sprite, a 200 by 200 box gives min(0.5, 1) = 0.5, so 200 by 100. Without
    // _useMinMax the limits are ignored and the longer side becomes _scaleToSize: 100 gives 100 by
    // 50.
    const float scale =
        _useMinMax ? std::min(maxX / native.x, maxY / native.y) : _scaleToSize / std::max(native.x, native.y);
    _image->rect().setSizeOffset(native * scale);
}

void RandomImage::onCreate() {
    // Relies on range() leaving out its upper end: three sprites give 0 to 2.
    if (img && !loadImages.empty())
        img->setSprite(loadImages[Random::global().range(0, static_cast<int>(loadImages.size()))]);
}

void iphoneUI::onCreate() {
    const std::string& model = Device::info().model;
    // Both tests look for text anywhere in the model name, so a mark such as "12" counts only
    // together with "iPhone".
    const bool island =
        model.find("iPhone") != std::string::npos &&
        std::ranges::any_of(islandModels, [&](const char* mark) { return model.find(mark) != std::string::npos; });
    if (!island && !forceTest)
        return;
    haveIsland = true;
    // Controls and target positions pair up by index; extras in the longer list are ignored.
    for (std::size_t i = 0; i < std::min(controlsUI.size(), controlsUIPosIsland.size()); ++i)
        if (controlsUI[i] && controlsUIPosIsland[i])
            controlsUI[i]->transform().setLocalPosition(controlsUIPosIsland[i]->transform().localPosition());
}

void timeFiller::onUpdate() {
    val = rotator->steeringWheelAngle + addition;
    // A sum of 0 fills the image, 90 leaves 0.75 and 360 leaves nothing. Values outside that range
    // are not limited here.
    img->setFillAmount(1 - val / 360);
}

void translucentAssigner::onCreate() {
    img = object().get<BlurImage>();
}

} // namespace game
