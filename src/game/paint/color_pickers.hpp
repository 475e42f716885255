#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/pointer_event.hpp"

#include <array>
#include <vector>

namespace engine {
class RawImage;
class RectTransform;
class Texture;
} // namespace engine

namespace game {

/// A square that blends four corner colours; a touch or drag picks the colour under it.
class QuadPaletteColorPicker : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    static constexpr int Side = 256; ///< Texels of the palette each way.
    using Corners = std::vector<engine::Color>;

    engine::Ref<engine::RawImage> palette;      ///< Its own raw image unless set.
    engine::Ref<engine::RectTransform> pointer; ///< Marks the pick.
    /// Bottom left, bottom right, top left, top right.
    Corners corners{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {1, 0, 1, 1}};
    float nx = 0.5f, ny = 0.5f; ///< The pick, as shares of the width and height.
    engine::Event<engine::Color> ColorChanged;

    engine::Color SelectedColor() const { return currentColor; }
    void SetCorner(int index, engine::Color color);
    /// The blend at shares of the width and height, clamped to the square.
    engine::Color Sample(float u, float v) const;
    /// Repaints the square after a change of the corners, and announces the pick.
    void RefreshPaletteFromCorners();
    const std::shared_ptr<engine::Texture>& paletteTexture() const { return texture; }

private:
    void onCreate() override;
    void onDestroy() override;
    void onPointerDown(const engine::PointerEvent& event) override { Apply(event); }
    void onDrag(const engine::PointerEvent& event) override { Apply(event); }
    bool waitsForDragThreshold() const override { return false; }
    void Apply(const engine::PointerEvent& event);
    void validateCorners();
    void placePointer();

    engine::Color currentColor = engine::Color::white;
    std::shared_ptr<engine::Texture> texture;
};

/// One band of a strip, blended from its bottom corners to its top ones.
struct VerticalStripGradientSegment {
    engine::Color bottomLeft, bottomRight, topLeft, topRight;
};

/// A tall strip of blends, bottom to top; a touch or drag picks the colour of its middle at that height.
class VerticalStripColorPicker : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    static constexpr int TexWidth = 32, TexHeight = 256; ///< Texels of the strip.

    engine::Ref<engine::RawImage> strip; ///< Its own raw image unless set.
    engine::Ref<engine::RectTransform> pointer;
    std::vector<VerticalStripGradientSegment> segments = defaultSegments();
    float defaultNormalizedY = 0.5f; ///< Where the pick starts, 0..1 up the strip.
    engine::Event<engine::Color> ColorChanged;

    static std::vector<VerticalStripGradientSegment> defaultSegments();

    engine::Color SelectedColor() const { return currentColor; }
    void SetNormalizedY(float y, bool notify);
    /// The colour of the strip's middle at a share of its height.
    engine::Color SampleCenterAtY(float y) const;
    void RepaintTexture();

private:
    void onCreate() override;
    void onDestroy() override;
    void onPointerDown(const engine::PointerEvent& event) override { Apply(event); }
    void onDrag(const engine::PointerEvent& event) override { Apply(event); }
    bool waitsForDragThreshold() const override { return false; }
    void Apply(const engine::PointerEvent& event);
    void placePointer();

    float normalizedY = 0.5f;
    engine::Color currentColor = engine::Color::white;
    std::shared_ptr<engine::Texture> texture;
};

/// Lets the strip choose the palette's top right corner.
class ColorPickerMediator : public engine::Component {
public:
    static constexpr int QuadHueCornerIndex = 3;

    engine::Ref<VerticalStripColorPicker> verticalStrip;
    engine::Ref<QuadPaletteColorPicker> quadPalette;

private:
    void onStart() override;
    void onDestroy() override;
    void onHue(engine::Color color);
};

} // namespace game
