/*
 * Paints two colour pickers into textures and turns pointer positions on them into colours. The
 * square blends four corner colours, the strip runs through stacked gradient segments, and each
 * reports its colour through ColorChanged. The mediator links them: a colour from the strip
 * becomes one corner of the square, which repaints and reports the new colour under its unmoved
 * marker. Positions are kept as shares from 0 to 1, so they do not depend on the size of the
 * picture on screen.
 */
#include "game/paint/color_pickers.hpp"

#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {
namespace {

using namespace engine;

// The order is bottom left, bottom right, top left, top right, as Sample reads them.
constexpr std::array<Color, 4> defaultCorners{{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {1, 0, 1, 1}}};

std::shared_ptr<Texture> pickerTexture(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->mipmaps = false;
    // With linear filtering, a repeating texture would blend the opposite edge's colour into the
    // border.
    texture->wrap = Texture::Wrap::Clamp;
    texture->filter = Texture::Filter::Linear;
    return texture;
}

Ref<RawImage> ownImage(Component& picker, const Ref<RawImage>& given) {
    return given ? given : Ref<RawImage>(picker.object().getOrAdd<RawImage>());
}

/// Where the pointer is over the picture, as shares of it clamped to its edges; nothing if it cannot be told.
std::optional<Vec2> shareUnder(const RawImage& picture, Vec2 screenPoint) {
    // For bounds starting at (-100, -50) with a size of (200, 100), a local point of (50, -50)
    // gives (0.75, 0). The tiny minimum size avoids a division by zero when the area has no width
    // or height, and the clamp lets a drag beyond the edge stick to it.
    const RectTransform& area = picture.object().require<RectTransform>();
    const std::optional<Vec2> local = area.screenToLocal(screenPoint);
    if (!local)
        return std::nullopt;
    const Rect& bounds = area.bounds();
    return clamp((*local - bounds.min) / max(bounds.size(), Vec2(1e-6f)), Vec2(0), Vec2(1));
}

/// Puts the marker over the picture at shares of it.
void placeMarker(const Ref<RectTransform>& marker, const RawImage& picture, Vec2 share) {
    if (!marker)
        return;
    RectTransform& area = picture.object().require<RectTransform>();
    marker->transform().setParent(&area.transform(), Transform::Keep::LocalPose);
    marker->setAnchors(Vec2(0.5f), Vec2(0.5f));
    marker->setPivot(Vec2(0.5f));
    const Rect& bounds = area.bounds();
    marker->setAnchoredPosition(bounds.min + bounds.size() * clamp(share, Vec2(0), Vec2(1)));
}

} // namespace

void QuadPaletteColorPicker::onCreate() {
    palette = ownImage(*this, palette);
    // The texture has to exist before the refresh, which otherwise stops before painting or
    // reporting a colour.
    texture = pickerTexture(Side, Side);
    palette->setTexture(texture);
    palette->setUv({Vec2(0), Vec2(1)});
    RefreshPaletteFromCorners();
}

void QuadPaletteColorPicker::onDestroy() {
    // The image may have been given another texture since; only the picker's own is taken off it.
    if (palette && palette->texture() == texture)
        palette->setTexture(nullptr);
    texture.reset();
}

void QuadPaletteColorPicker::validateCorners() {
    // A list of the wrong length is replaced as a whole, so corners set in it are lost.
    if (corners.size() != defaultCorners.size())
        corners.assign(defaultCorners.begin(), defaultCorners.end());
}

Color QuadPaletteColorPicker::Sample(float u, float v) const {
    // A const method cannot repair the list as validateCorners does, so it falls back to the
    // defaults for this sample.
    const std::vector<Color>& c = corners.size() == 4 ? corners : Corners(defaultCorners.begin(), defaultCorners.end());
    u = clamp01(u);
    v = clamp01(v);
    // Blends along the bottom and top edges first, then between them. With the default corners, u
    // and v of 0.5 give grey (0.5, 0.5, 0.5) below and (1, 0, 0.5) above, and so (0.75, 0.25,
    // 0.5).
    const Vec4 bottom = c[0].toVector() + (c[1].toVector() - c[0].toVector()) * u;
    const Vec4 top = c[2].toVector() + (c[3].toVector() - c[2].toVector()) * u;
    return Color::fromVector(bottom + (top - bottom) * v);
}

void QuadPaletteColorPicker::SetCorner(int index, Color color) {
    validateCorners();
    // An index outside 0 to 3 throws here, before anything is repainted.
    corners.at(index) = color;
    RefreshPaletteFromCorners();
}

void QuadPaletteColorPicker::RefreshPaletteFromCorners() {
    validateCorners();
    // A corner set before the texture exists is still kept, and shows once onCreate paints.
    if (!texture)
        return;
    Image& pixels = texture->editImage({Vec2i(0), Vec2i(Side)});
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            pixels.at(x, y) = Color32::from(Sample(x / 255.f, y / 255.f));
    // The marker stays where it was, but the colour beneath it may have changed, so it is sampled
    // and reported again.
    placePointer();
    currentColor = Sample(nx, ny);
    ColorChanged.raise(currentColor);
}

void QuadPaletteColorPicker::Apply(const PointerEvent& event) {
    const std::optional<Vec2> share = palette ? shareUnder(*palette, event.position) : std::nullopt;
    if (!share)
        return;
    nx = share->x;
    ny = share->y;
    placePointer();
    currentColor = Sample(nx, ny);
    ColorChanged.raise(currentColor);
}

void QuadPaletteColorPicker::placePointer() {
    if (palette)
        placeMarker(pointer, *palette, {nx, ny});
}

std::vector<VerticalStripGradientSegment> VerticalStripColorPicker::defaultSegments() {
    const Color red{1, 0, 0}, magenta{1, 0, 1}, blue{0, 0, 1}, cyan{0, 1, 1}, green{0, 1, 0};
    const Color yellow{1, 235 / 255.f, 4 / 255.f}, orange{1, 0.5f, 0};
    // Each band has one colour across its width and starts with the colour the band below ends in,
    // so no seam shows.
    const auto band = [](Color bottom, Color top) { return VerticalStripGradientSegment{bottom, bottom, top, top}; };
    return {band(red, magenta), band(magenta, blue), band(blue, cyan),
            band(cyan, green),  band(green, yellow), band(yellow, orange)};
}

void VerticalStripColorPicker::onCreate() {
    strip = ownImage(*this, strip);
    if (segments.empty())
        segments = {{Color::black, Color::white, Color::red, Color::blue}};
    texture = pickerTexture(TexWidth, TexHeight);
    strip->setTexture(texture);
    strip->setUv({Vec2(0), Vec2(1)});
    normalizedY = defaultNormalizedY;
    RepaintTexture();
    // Set silently, so that the start-up colour is reported just once, by the line below.
    SetNormalizedY(normalizedY, false);
    ColorChanged.raise(currentColor);
}

void VerticalStripColorPicker::onDestroy() {
    if (strip && strip->texture() == texture)
        strip->setTexture(nullptr);
    texture.reset();
}

Color VerticalStripColorPicker::SampleCenterAtY(float y) const {
    if (segments.empty())
        return Color::white;
    const int n = static_cast<int>(segments.size());
    // With the six default bands, a y of 0.25 gives 1.5, which is halfway up band 1, between
    // magenta and blue: (0.5, 0, 1). A y of 1 gives 6, which the cap turns into the top of band 5.
    const float t = clamp(y, 0.f, 1.f) * static_cast<float>(n);
    const int i = std::min(static_cast<int>(t), n - 1);
    const float local = clamp01(t - static_cast<float>(i));
    const VerticalStripGradientSegment& s = segments[i];
    // The left and right colours are averaged because the marker sits at mid-width.
    const Vec4 bottom = (s.bottomLeft.toVector() + s.bottomRight.toVector()) * 0.5f;
    const Vec4 top = (s.topLeft.toVector() + s.topRight.toVector()) * 0.5f;
    return Color::fromVector(bottom + (top - bottom) * local);
}

void VerticalStripColorPicker::RepaintTexture() {
    if (segments.empty())
        segments = {{Color::black, Color::white, Color::red, Color::blue}};
    if (!texture)
        return;
    const int w = texture->width(), h = texture->height();
    const int n = static_cast<int>(segments.size());
    Image& pixels = texture->editImage({Vec2i(0), texture->size()});
    for (int y = 0; y < h; ++y) {
        // Dividing by one less than the height makes the last row reach the very top of the last
        // segment; a height of 1 would otherwise divide by zero. The segment is then found as in
        // SampleCenterAtY, so the picture agrees with the colours reported.
        const float t = static_cast<float>(y) / static_cast<float>(h < 2 ? 1 : h - 1) * static_cast<float>(n);
        const int i = std::min(static_cast<int>(t), n - 1);
        const float local = clamp01(t - static_cast<float>(i));
        const VerticalStripGradientSegment& s = segments[i];
        for (int x = 0; x < w; ++x) {
            const float across = clamp01(static_cast<float>(x) / static_cast<float>(w < 2 ? 1 : w - 1));
            const Color bottom = lerp(s.bottomLeft, s.bottomRight, across);
            const Color top = lerp(s.topLeft, s.topRight, across);
            pixels.at(x, y) = Color32::from(lerp(bottom, top, local));
        }
    }
}

void VerticalStripColorPicker::SetNormalizedY(float y, bool notify) {
    // The clamped share is stored first, since both the marker and the sample use it.
    normalizedY = clamp01(y);
    placePointer();
    currentColor = SampleCenterAtY(normalizedY);
    if (notify)
        ColorChanged.raise(currentColor);
}

void VerticalStripColorPicker::Apply(const PointerEvent& event) {
    const std::optional<Vec2> share = strip ? shareUnder(*strip, event.position) : std::nullopt;
    if (share)
        SetNormalizedY(share->y, true);
}

void VerticalStripColorPicker::placePointer() {
    if (strip)
        placeMarker(pointer, *strip, {0.5f, normalizedY});
}

void ColorPickerMediator::onStart() {
    if (verticalStrip)
        verticalStrip->ColorChanged.add(this, &ColorPickerMediator::onHue);
}

void ColorPickerMediator::onDestroy() {
    if (verticalStrip)
        verticalStrip->ColorChanged.remove(this, &ColorPickerMediator::onHue);
}

void ColorPickerMediator::onHue(Color color) {
    // SetCorner repaints the whole square and raises its ColorChanged, so listeners to the square
    // also hear of changes on the strip.
    if (quadPalette)
        quadPalette->SetCorner(QuadHueCornerIndex, color);
}

} // namespace game
