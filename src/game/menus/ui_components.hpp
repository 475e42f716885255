#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Graphic;
class Material;
class Polyline;
class RawImage;
class RectTransform;
class SpriteImage;
class Text;
class Texture;
struct Sprite;
} // namespace engine

namespace game {

class rotateUI;

/// Drives a border shader on its image's own copy of the material: colour, width, speed, stripes and gradient.
class RunningBorderController : public engine::Component {
public:
    engine::Color borderColor{1, 0, 0, 1};
    float borderWidth = 0.05f;   ///< 0.01 .. 0.5.
    float speed = 2;             ///< 0.1 .. 10.
    float gradientLength = 0.5f; ///< 0.1 .. 2.
    float borderOpacity = 1;     ///< 0 .. 1.
    int stripeCount = 1;         ///< 1 .. 10.
    bool oppositeDirection = false;
    bool useVertexSpace = true;
    bool smoothTransitions = true;
    bool useGradient = true;
    engine::Color gradientStart{1, 1, 1, 1};
    engine::Color gradientEnd{1, 1, 1, 0};
    std::optional<engine::Gradient> gradient; ///< A default is made on the first frame.
    bool useGradientTexture = false;
    int gradientTextureResolution = 256;

    const std::shared_ptr<engine::Material>& materialInstance() const { return _materialInstance; }
    const std::shared_ptr<engine::Texture>& gradientTexture() const { return _gradientTexture; }

    void SetBorderColor(engine::Color color);
    void SetBorderWidth(float width);
    void SetSpeed(float value);
    void SetGradientLength(float length);
    void SetBorderOpacity(float opacity);
    void SetStripeCount(int count);
    void SetOppositeDirection(bool opposite);
    void SetUseVertexSpace(bool use);
    void SetSmoothTransitions(bool smooth);
    void SetUseGradient(bool use);
    void SetGradientColors(engine::Color start, engine::Color end);
    void SetGradient(engine::Gradient value);
    void SetUseGradientTexture(bool use);
    void StartPulseAnimation(float minOpacity, float maxOpacity, float duration);

private:
    void onStart() override;
    void onDisable() override { _pulse.reset(); }
    void onUpdate() override;
    void onDestroy() override;
    void pushAll();
    void bakeGradient();
    engine::Material* material() const { return _materialInstance.get(); }

    struct Pulse {
        float from, to, duration, start;
    };

    engine::Ref<engine::Graphic> _imageComponent;
    std::shared_ptr<engine::Material> _materialInstance;
    std::shared_ptr<engine::Texture> _gradientTexture;
    std::optional<Pulse> _pulse;
};

/// Lets its graphics fade out a while after it is shown, then hides itself.
class UiVanishing : public engine::Component {
public:
    float _vanishingPause = 3;    ///< Real seconds before the fade.
    float _vanishingDuration = 3; ///< Seconds of the fade.
    std::vector<engine::Ref<engine::Graphic>> _graphics;

private:
    void onEnable() override;
    void onDisable() override;
    engine::Routine vanish();

    std::vector<engine::Color> _startColor;
    std::vector<engine::Tween> _TweenColor;
    bool _recorded = false;
};

/// Marks a rectangle that a background's height leaves out, with all below it.
class UIHeightExclude : public engine::Component {};

/// Keeps a background as tall as its content, plus padding.
class UIBackgroundHeightAdjuster : public engine::Component {
public:
    engine::Ref<engine::RectTransform> contentRectTransform;
    float additionalPadding = 0;
    bool updateContinuously = false;
    std::vector<engine::Ref<engine::RectTransform>> excludedElements;

    void ForceUpdate() { adjust(); }
    void AddExcludedElement(engine::RectTransform& element);
    void RemoveExcludedElement(engine::RectTransform& element);
    void ClearExcludedElements();
    float contentHeight() const;

private:
    void onCreate() override;
    void onUpdate() override;
    void adjust();
    bool excluded(const engine::RectTransform& rect) const;

    float lastHeight = 0;
};

/// Outlines the text on its object.
class TMProOutline : public engine::Component {
public:
    float _width = 0.2f;
    engine::Color color32 = engine::Color::hex(0xFF8000);

private:
    void onCreate() override;
};

/// Draws a line between two rectangles.
class uiLinePoses : public engine::Component {
public:
    engine::Ref<engine::Polyline> rend;
    engine::Ref<engine::Transform> tr1, tr2;

private:
    void onUpdate() override;
};

/// Shows a parent only while one of its children is shown.
class LayoutParentActiveByChildren : public engine::Component {
public:
    engine::Ref<engine::Object> _parentToToggle;

private:
    void onLateUpdate() override;
};

/// Gives an image the texture of a raw image as its sprite.
class RawImageContainer : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> _image;
    engine::Ref<engine::RawImage> _rawImage;

private:
    void onStart() override;
};

/// Sizes an image to its picture, within a box or to a longest side.
class FitImageNativeSize : public engine::Component {
public:
    float _scaleToSize = 85;
    bool _useMinMax = false;
    float _maxSizeX = 85, _maxSizeY = 85;
    engine::Ref<engine::RectTransform> _fitBy;
    engine::Ref<engine::SpriteImage> _image;

    void Fit(float maxX, float maxY);

private:
    void onStart() override;
};

/// Shows one picture of several, chosen at random.
class RandomImage : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> img;
    std::vector<std::shared_ptr<engine::Sprite>> loadImages;

private:
    void onCreate() override;
};

/// Moves controls out from under the camera cut-out of the phones that have one.
class iphoneUI : public engine::Component {
public:
    bool haveIsland = false;
    bool forceTest = false;
    std::vector<engine::Ref<engine::RectTransform>> controlsUI, controlsUIPosIsland;

private:
    void onCreate() override;
};

/// Empties an image as a dial turns.
class timeFiller : public engine::Component {
public:
    engine::Ref<rotateUI> rotator;
    engine::Ref<engine::SpriteImage> img;
    float val = 0;
    float addition = 0;

private:
    void onUpdate() override;
};

/// Keeps the blurred background of its object at hand.
class translucentAssigner : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> img;

private:
    void onCreate() override;
};

} // namespace game
