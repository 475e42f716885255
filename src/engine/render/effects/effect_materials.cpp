/*
 * Builds the default materials of effects and computes the pictures for three of them in code.
 * Each picture lies in the alpha alone, over white, so that it shapes the effect without tinting
 * it.
 */
#include "engine/render/effects/effect_materials.hpp"

#include "engine/core/function_ref.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

/// White, with an alpha for each point of -1..1 squared.
std::shared_ptr<Texture> maskTexture(int size, FunctionRef<float(Vec2)> alphaAt) {
    Image image(size, size);
    // The half moves each sample to its pixel's middle: at size 64, x runs from -0.984 to 0.984,
    // alike on both sides.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) = Color32::from(Color::white.withAlpha(alphaAt((Vec2(x, y) + 0.5f) * (2.f / size) - 1.f)));
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}

// The last factor falls to 0 at radius 1, so that halo and rays do not end in a visible square.
float glareAt(Vec2 point) {
    const float radius = length(point);
    const float core = std::exp(-square(radius / 0.13f));
    const float halo = 0.3f * std::exp(-radius * 5);
    const float rays = 0.3f * std::exp(-radius * 3) *
                       (std::exp(-square(point.y / 0.03f)) + 0.4f * std::exp(-square(point.x / 0.025f)));
    return (core + halo + rays) * smoothStep(1, 0, square(radius));
}

// The sine peaks at y of ±0.25 and ±0.75, which makes four grooves; the high power keeps them
// narrow. At 0.25 the alpha is 0.65.
float treadAt(Vec2 point) {
    const float shoulder = smoothStep(0, 1, (1 - std::abs(point.y)) / 0.3f);
    const float groove = std::pow(square(std::sin(point.y * pi * 2)), 5.f);
    return shoulder * (1 - 0.35f * groove);
}

} // namespace

// Members are initialised in the order of their declaration, so `plain` must stay declared before
// `softDot`, which copies it.
EffectMaterials::EffectMaterials()
    : plain(Material::create("unlit_alpha")), softDot(plain->copy()), glare(Material::create("unlit_additive")),
      rubber(Material::create("particle_lit", {0.04f, 0.04f, 0.045f, 0.85f})) {
    softDot->setMainTexture(maskTexture(64, [](Vec2 point) { return smoothStep(1, 0, length(point)); }));
    glare->setMainTexture(maskTexture(128, [](Vec2 point) { return glareAt(point); }));
    rubber->setMainTexture(maskTexture(64, [](Vec2 point) { return treadAt(point); }));
    rubber->state.depthBias = 2;
    // Marks lie under smoke and glass, however their bounds sort.
    rubber->state.order = -1;
}

} // namespace engine
